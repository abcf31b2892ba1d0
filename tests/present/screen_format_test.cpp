// Integers written through "#" fields.
#include <gtest/gtest.h>

#include <string>

#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::text_at;

// What the format writes on the text screen from row 1, column 1.
std::string formatted(const char* format, std::initializer_list<int> values) {
    // A new screen starts in text mode with 80 columns, wide enough that none of these outputs
    // wraps.
    MachineTime time;
    Screen screen(time);
    screen.print_formatted(format, values);
    EXPECT_EQ(screen.cursor_row(), 1) << "no line end follows";
    // The cursor tells how much was written, so trailing blanks are part of the result.
    return text_at(screen, 1, 1, screen.cursor_column() - 1);
}

TEST(ScreenFormat, NumbersAreRightAlignedInTheirFields) {
    struct Case {
        const char* format;
        std::initializer_list<int> values;
        const char* output;
    };
    // A comma next to the # signs widens the field and groups thousands: "###," is four wide, so
    // 123 becomes " 123". The minus sign takes a place as well, so -99 fits "###" but -100 does
    // not and is written in full after a %.
    const Case cases[] = {
        {"###", {7}, "  7"},
        {"###", {0}, "  0"},
        {"###", {1234}, "%1234"},
        {"###", {-5}, " -5"},
        {"###", {-99}, "-99"},
        {"###", {-100}, "%-100"},
        {"###, ###", {123, 45}, " 123  45"},
        {"###, ###", {-123, 7}, "-123   7"},
        {"###, ###", {1234, 5}, "%1,234   5"},
        {"##,##", {1234}, "1,234"},
        {"##,##", {-32768}, "%-32,768"},
        {"Fuel ### left", {42}, "Fuel  42 left"},
        {"###, ###", {9}, "   9 "},  // stops before the field that has no value
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.format, c.values), c.output) << "\"" << c.format << "\"";
    }
}

TEST(ScreenFormat, CharactersWrapLikePrintedTextWithoutTheRoomCheck) {
    MachineTime time;
    Screen screen(time);
    screen.enter_graphics_mode();
    screen.locate_text(4, 39);
    // Only two columns are left on row 4, so "45" stays there and "6" wraps. print_text would have
    // moved the whole text to row 5.
    screen.print_formatted("###", {456});
    EXPECT_EQ(text_at(screen, 4, 39, 2), "45");
    EXPECT_EQ(text_at(screen, 5, 1, 2), "6 ");
    EXPECT_EQ(screen.cursor_row(), 5);
    EXPECT_EQ(screen.cursor_column(), 2);
}

}  // namespace
}  // namespace kestravon::present
