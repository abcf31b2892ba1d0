// The last text screen as printed on standard output when the program ends.
#include "host/sdl/display/final_screen.h"

#include <gtest/gtest.h>

namespace kestravon::host::sdl {
namespace {

class ConsoleTextTest : public ::testing::Test {
protected:
    present::MachineTime time;
    present::Screen screen{time};
};

TEST_F(ConsoleTextTest, RowsAreTrimmedTrailingEmptyRowsDroppedAndBlocksShownAsUnicode) {
    screen.enter_text_mode();
    screen.print_text("", true);  // a leading empty row stays
    screen.print_text("Sorry.   ", true);
    screen.set_text_colour(0, 1);
    screen.print_text("\xdc\xdb\xdf", false);  // lower half, full and upper half block
    screen.locate_text(3, 80);
    screen.print_text("x", false);  // the last column of a row is kept
    EXPECT_EQ(console_text(screen), "\nSorry.\n\u2584\u2588\u2580" + std::string(76, ' ') + "x\n");
}

TEST_F(ConsoleTextTest, ACleanScreenOrTheGraphicsScreenPrintsNothing) {
    screen.enter_text_mode();
    screen.print_text("Sorry.", true);
    screen.enter_graphics_mode();
    screen.print_text("SCORE", false);
    EXPECT_EQ(console_text(screen), "");
    screen.enter_text_mode();
    screen.print_text("Press ENTER", false);
    screen.set_text_colour(7, 1);
    screen.clear_screen();  // as after ENTER on the last page, in other colours
    EXPECT_EQ(console_text(screen), "");
}

}  // namespace
}  // namespace kestravon::host::sdl
