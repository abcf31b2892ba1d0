// The pixel-art comparison used by the screen tests reports what differs.
#include <gtest/gtest.h>

#include <string>

#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::GraphicsScreenTest;
using kestravon::testing::pixels_match;
using kestravon::testing::text_at;

using PixelArt = GraphicsScreenTest;

// These tests turn the picture comparison on itself, with pictures that should match, differ or be
// refused. One line of two pixels is compared with a right and a wrong picture, and the failure
// text is checked to the character, with the caret under the wrong cell of the actual row.
TEST_F(PixelArt, MismatchListsBothRowsAndMarksTheCells) {
    screen.draw_line(1, 1, 2, 1, 10);
    EXPECT_TRUE(pixels_match(screen, 0, 0, {"....", ".aA."}));
    const auto result = pixels_match(screen, 0, 0, {"0000", "0A00"});
    ASSERT_FALSE(result);
    EXPECT_STREQ(result.message(),
                 "pixels from (0,0) differ (^ marks a cell):\n"
                 "  y=0  expected 0000  actual 0000\n"
                 "  y=1  expected 0A00  actual 0AA0\n"
                 "                               ^\n");
}

// Three columns from x = 318 reach 320, two rows from y = 199 reach 200, and G is no hex digit.
TEST_F(PixelArt, BadArtIsAFailureNotACrash) {
    EXPECT_FALSE(pixels_match(screen, 318, 0, {"000"}));
    EXPECT_FALSE(pixels_match(screen, 0, 199, {"0", "0"}));
    EXPECT_FALSE(pixels_match(screen, 0, 0, {"0G"}));
}

TEST_F(PixelArt, TextIsReadBackFromGlyphCells) {
    screen.set_text_colour(3);
    screen.locate_text(25, 38);
    screen.print_text("Ok!", false);
    EXPECT_EQ(text_at(screen, 25, 37, 4), " Ok!");
    EXPECT_EQ(text_at(screen, 25, 40, 2), "!?");  // column 41 lies off the grid
}

}  // namespace
}  // namespace kestravon::present
