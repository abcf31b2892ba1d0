// Points, lines, dot patterns, clipping, boxes, fills and circles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

#include "present/error.h"
#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::GraphicsScreenTest;
using kestravon::testing::pixels_match;
using Pixels = std::set<std::pair<int, int>>;

// The tests draw on a 320 by 200 graphics screen and compare the pixels with small pictures, with
// a formula, or with a second screen that draws the expected result without a viewport. The set
// built here holds the coordinates of the pixels that are not 0, so it shows stray pixels as well
// as absent ones but says nothing about colour. It needs a surface of attribute 0 to start from,
// which is why tests refill the screen between drawings. Later tests check where the pen ends and
// how real coordinates are rounded.
Pixels lit_pixels(const Screen& screen) {
    Pixels lit;
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::width; ++x) {
            if (screen.pixel(x, y) != 0) lit.insert({x, y});
        }
    }
    return lit;
}

// Both corners are included, so this covers the whole screen, but only while no smaller viewport
// is set.
void fill_surface(Screen& screen, int colour) { screen.fill_box(0, 0, 319, 199, colour); }

using ScreenLines = GraphicsScreenTest;

TEST_F(ScreenLines, ShallowLinesRoundTheirStepsAtThreeQuarters) {
    // With D = 4 and E = 1 the offset is floor(i/4 + 3/4): 0 for the first pixel and 1 from the
    // second on, so the step comes straight after the start.
    screen.draw_line(0, 0, 4, 1, 15);
    EXPECT_TRUE(pixels_match(screen, 0, 0, {"F0000",
                                            "0FFFF"}));
    screen.fill_box(0, 0, 4, 1, 0);
    screen.draw_line(0, 1, 4, 0, 15);
    EXPECT_TRUE(pixels_match(screen, 0, 0, {"0FFFF",
                                            "F0000"}));
}

// Every line within a small square, given from either end, against the
// closed form of the trace: offset floor(i*E/D + 3/4) from the end with the
// smaller x (a vertical line from its first point), both ends included.
TEST_F(ScreenLines, EveryLineOfASmallSquareMatchesTheClosedForm) {
    constexpr int ox = 40;
    constexpr int oy = 40;
    for (int dx = -9; dx <= 9; ++dx) {
        for (int dy = -9; dy <= 9; ++dy) {
            fill_surface(screen, 0);
            screen.draw_line(ox, oy, ox + dx, oy + dy, 1);
            int x0 = ox;
            int y0 = oy;
            int x1 = ox + dx;
            int y1 = oy + dy;
            // The trace runs from the smaller x. Equal x values are not swapped, so a vertical
            // line keeps its first point as the start.
            if (x0 > x1) {
                std::swap(x0, x1);
                std::swap(y0, y1);
            }
            const int d = x1 - x0;
            const int e = std::abs(y1 - y0);
            const int s = y1 >= y0 ? 1 : -1;
            Pixels expected;
            // The formula is scaled by 4 to stay in integers: floor(i*e/d + 3/4) = (4ie + 3d) /
            // (4d). With e < d, d is at least 1 and the division is defined.
            if (e < d) {
                for (int i = 0; i <= d; ++i) expected.insert({x0 + i, y0 + s * ((4 * i * e + 3 * d) / (4 * d))});
            } else {
                for (int j = 0; j <= e; ++j) {
                    // This branch has e >= d, so e is 0 only when both ends are the same point.
                    // That case is taken apart to avoid dividing by zero.
                    const int offset = e == 0 ? 0 : (4 * j * d + 3 * e) / (4 * e);
                    expected.insert({x0 + offset, y0 + s * j});
                }
            }
            // ASSERT stops at the first line that differs, since one wrong rounding rule could
            // otherwise report hundreds of them.
            ASSERT_EQ(lit_pixels(screen), expected) << "line by (" << dx << "," << dy << ")";
        }
    }
}

struct StyleCase {
    int style;
    // Twenty pixels are more than the 16 bits of a style, so the row also shows the pattern
    // starting over: 0x8000 sets pixels 0 and 16.
    const char* row;  // pixels 0..19 of a line (0,0)-(19,0) in colour 15 over colour 3
};

TEST_F(ScreenLines, DotPatternRotatesLeftFromBitFifteen) {
    const StyleCase cases[] = {
        {-1, "FFFFFFFFFFFFFFFFFFFF"},
        {43690, "F3F3F3F3F3F3F3F3F3F3"},
        {-21846, "F3F3F3F3F3F3F3F3F3F3"},  // the same 16 bits as a signed value
        {0xFF00, "FFFFFFFF33333333FFFF"},
        {0x8000, "F333333333333333F333"},
        {0x0001, "333333333333333F3333"},
        {0, "33333333333333333333"},
    };
    for (const auto& c : cases) {
        // A 0 bit leaves the pixel as it was, so the surface needs a colour of its own to show the
        // gaps, and a refill to remove the previous row.
        fill_surface(screen, 3);
        screen.draw_line(0, 0, 19, 0, 15, c.style);
        EXPECT_TRUE(pixels_match(screen, 0, 0, {c.row})) << "style " << c.style;
    }
}

TEST_F(ScreenLines, DottedLineStartsAtTracedEndAndRestartsEachCall) {
    // From the end with the smaller x, whatever the order of the points.
    screen.draw_line(3, 0, 0, 0, 15, 43690);
    // Had the pattern started at the first point given, x = 3, the row would read 0F0F.
    EXPECT_TRUE(pixels_match(screen, 0, 0, {"F0F0"}));
    // A vertical line from its first point.
    screen.draw_line(0, 4, 0, 1, 15, 43690);
    // The trace goes up from y = 4, so y = 4 and y = 2 are set.
    EXPECT_TRUE(pixels_match(screen, 0, 1, {"0", "F", "0", "F"}));
    // Each call starts the pattern afresh.
    screen.draw_line(10, 0, 12, 0, 15, 43690);
    // This form starts at the pen, which the line before left at x = 12. The fresh pattern sets 12
    // and 14; one carried on from the earlier call would set 13 instead.
    screen.draw_line(14, 0, 15, 43690);
    EXPECT_TRUE(pixels_match(screen, 10, 0, {"F0F0F"}));
}

TEST_F(ScreenLines, DottedPlayAreaRowSetsEveryOtherPixel) {
    fill_surface(screen, 2);
    screen.draw_line(25, 175, 125, 175, 9, 43690);
    for (int x = 24; x <= 126; ++x) {
        // The line has 101 pixels, so the 16-bit pattern repeats several times without losing
        // step. x = 24 and x = 126 are checked to show that nothing is set beyond the ends.
        const bool dot = x >= 25 && x <= 125 && (x - 25) % 2 == 0;
        EXPECT_EQ(screen.pixel(x, 175), dot ? 9 : 2) << "x=" << x;
    }
}

struct ClipCase {
    const char* what;
    Viewport viewport;
    int x1, y1, x2, y2;
    bool drawn;
    // When drawn is false these four values are placeholders and are not used.
    int cx1, cy1, cx2, cy2;  // the line that is left after clipping
};

// The offset from the moved end is rounded with halves away from that end: from (0,12) to (20,17)
// the left edge lies 2.5 rows on, so 12 + 3 = 15, while the mirrored line gives 17 - 3 = 14. A
// second move starts from the point already moved. (0,0)-(101,25) goes first to (10,2) and then to
// (42,10); working from the original point would give x = 40.
TEST_F(ScreenLines, ClippingMovesEndsOntoEdgesWithItsRounding) {
    const Viewport small{10, 10, 30, 30, true};
    const Viewport large{10, 10, 100, 100, true};
    const ClipCase cases[] = {
        {"left, half rounded up", small, 0, 12, 20, 17, true, 10, 15, 20, 17},
        {"left, half rounded down", small, 0, 17, 20, 12, true, 10, 14, 20, 12},
        {"left, whole steps and a remainder", large, 0, 0, 20, 51, true, 10, 26, 20, 51},
        {"right, second point moved", small, 20, 10, 40, 25, true, 20, 10, 30, 17},
        {"bottom, second point moved", large, 50, 90, 61, 110, true, 50, 90, 55, 100},
        {"top", large, 20, 0, 30, 20, true, 25, 10, 30, 20},
        {"left before top for a corner point", large, 0, 5, 50, 45, true, 10, 13, 50, 45},
        {"both ends outside", large, 0, 50, 120, 60, true, 10, 51, 100, 58},
        {"first point moved until inside, then the second", large, 0, 0, 101, 25, true, 42, 10, 100, 25},
        {"both beyond the left edge", large, 0, 0, 5, 200, false, 0, 0, 0, 0},
        {"passes outside a corner", large, 0, 15, 15, 0, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Viewport& v = c.viewport;
        // Entering the mode again clears the pixels and removes the previous case's viewport.
        screen.enter_graphics_mode();
        screen.set_viewport(v.x_min, v.y_min, v.x_max, v.y_max);
        screen.draw_line(c.x1, c.y1, c.x2, c.y2, 7);
        const Pixels clipped = lit_pixels(screen);

        MachineTime reference_time;
        Screen reference(reference_time);
        reference.enter_graphics_mode();
        // The reference traces a new line between the clipped ends, so a line whose pixels were
        // merely masked by the viewport could differ from it. For a rejected line it stays blank.
        if (c.drawn) reference.draw_line(c.cx1, c.cy1, c.cx2, c.cy2, 7);
        EXPECT_EQ(clipped, lit_pixels(reference));
    }
}

TEST_F(ScreenLines, BoxOutlineIsClippedEdgeByEdge) {
    screen.draw_box(6, 4, 2, 1, 12);
    EXPECT_TRUE(pixels_match(screen, 1, 0, {"0000000",
                                            "0CCCCC0",
                                            "0C000C0",
                                            "0C000C0",
                                            "0CCCCC0",
                                            "0000000"}));
    screen.set_viewport(4, 10, 100, 100);
    // The left edge at x = 2 is dropped, not moved to the viewport's edge at x = 4, so the box
    // stays open on that side.
    screen.draw_box(2, 12, 7, 14, 5);
    EXPECT_TRUE(pixels_match(screen, 2, 11, {"000000",
                                             "005555",
                                             "000005",
                                             "005555",
                                             "000000"}));
}

TEST_F(ScreenLines, FillBoxCoversTheRectangleInsideTheViewport) {
    fill_surface(screen, 5);
    screen.fill_box(0, 0, 320, 13, 0);  // the corner at x = 320 lies off the screen
    for (int y = 0; y <= 14; ++y) {
        for (int x = 0; x < Screen::width; ++x) ASSERT_EQ(screen.pixel(x, y), y <= 13 ? 0 : 5) << x << "," << y;
    }
    screen.set_viewport(10, 20, 12, 22);
    // Sorted, the corners are (8,21) and (14,24). The viewport leaves x 10 to 12 and y 21 to 22,
    // so its top row, 20, keeps the old colour.
    screen.fill_box(14, 24, 8, 21, 9);  // corners in any order
    EXPECT_TRUE(pixels_match(screen, 9, 19, {"55555",
                                             "55555",
                                             "59995",
                                             "59995",
                                             "55555"}));
}

TEST_F(ScreenLines, CircleScalesItsVerticalOffsets) {
    // Vertical offsets are scaled by 214/256 and rounded: for radius 3, (642 + 128) / 256 = 3, so
    // this small circle is still as tall as it is wide.
    screen.draw_circle(3, 3, 3, 15);
    EXPECT_TRUE(pixels_match(screen, 0, 0, {"00FFF00",
                                            "0F000F0",
                                            "F00000F",
                                            "F00000F",
                                            "F00000F",
                                            "0F000F0",
                                            "00FFF00"}));
    fill_surface(screen, 0);
    screen.draw_circle(100, 100, 0, 4);
    EXPECT_EQ(lit_pixels(screen), (Pixels{{100, 100}}));

    fill_surface(screen, 0);
    screen.draw_circle(100, 100, 10, 4);
    const Pixels lit = lit_pixels(screen);
    // The starting values lie off the screen, so a circle that drew nothing would fail the four
    // checks below.
    int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
    for (const auto& [x, y] : lit) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    EXPECT_EQ(min_x, 90);
    EXPECT_EQ(max_x, 110);
    EXPECT_EQ(min_y, 92);  // (214 * 10 + 128) / 256 = 8 up and down
    EXPECT_EQ(max_y, 108);
}

TEST_F(ScreenLines, CirclePointsOutsideTheViewportAreLeftOut) {
    screen.set_viewport(10, 10, 100, 100);
    screen.draw_circle(10, 50, 5, 6);
    // The centre is on the viewport's left edge, so the right half is drawn and the left half is
    // dropped point by point.
    EXPECT_EQ(screen.pixel(15, 50), 6);
    EXPECT_EQ(screen.pixel(10, 46), 6);  // the top point: (214 * 5 + 128) / 256 = 4 up
    for (const auto& [x, y] : lit_pixels(screen)) EXPECT_GE(x, 10);
}

struct PenCase {
    const char* what;
    void (*draw)(Screen&);
    int x, y, colour;
};

TEST_F(ScreenLines, EveryDrawingOperationLeavesThePenWhereItEnded) {
    // The pen takes the end as given, even off the screen, as (-50,400) shows. Colour rules differ
    // by operation: the box takes -1 as the text colour, while a point turns -1 and -2 into 15.
    const PenCase cases[] = {
        {"line", [](Screen& s) { s.draw_line(1, 2, 30, 40, 7); }, 30, 40, 7},
        {"line from the pen", [](Screen& s) { s.draw_line(-50, 400, 260); }, -50, 400, 4},  // 260 mod 256
        {"box in text colour", [](Screen& s) { s.draw_box(5, 6, 7, 8, -1); }, 7, 8, 9},
        {"fill above 15", [](Screen& s) { s.fill_box(1, 1, 3, 3, 20); }, 3, 3, 15},
        {"point off the viewport", [](Screen& s) { s.set_point(10, 10, 3); }, 10, 10, 3},
        {"point of colour -1", [](Screen& s) { s.set_point(11, 12, -1); }, 11, 12, 15},
        {"point of colour -2", [](Screen& s) { s.set_point(11, 12, -2); }, 11, 12, 15},
        {"cleared point", [](Screen& s) { s.clear_point(50, 60); }, 50, 60, 0},
        {"circle", [](Screen& s) { s.draw_circle(70, 80, 5, 2); }, 70, 80, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.enter_graphics_mode();
        screen.set_text_colour(9);
        screen.set_viewport(25, 25, 285, 175);
        // This puts the pen at (200,150), where no case ends, so an operation that failed to move
        // it would be noticed. It has to follow the mode switch, which resets the pen.
        screen.draw_line(200, 150, 4);
        c.draw(screen);
        EXPECT_EQ(screen.pen().x, c.x);
        EXPECT_EQ(screen.pen().y, c.y);
        EXPECT_EQ(screen.pen().fx, 128);
        EXPECT_EQ(screen.pen().fy, 128);
        EXPECT_EQ(screen.pen_colour(), c.colour);
    }
}

TEST_F(ScreenLines, PointOutsideTheViewportChangesNoPixel) {
    screen.set_viewport(25, 25, 285, 175);
    screen.set_point(10, 10, 14);
    EXPECT_TRUE(lit_pixels(screen).empty());
    screen.set_point(25, 25, 14);
    EXPECT_EQ(screen.pixel(25, 25), 14);
}

struct RoundingCase {
    Coord coord;
    int value;
};

TEST(Coord, RealsRoundToTheNearestIntegerWithTiesToEven) {
    // Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4 and 159.5 becomes 160.
    const RoundingCase cases[] = {
        {2.5F, 2}, {3.5F, 4}, {-2.5F, -2}, {-0.5, 0}, {2.4999F, 2}, {-3.6, -4}, {7, 7}, {159.5F, 160},
    };
    for (const auto& c : cases) EXPECT_EQ(c.coord.value(), c.value);
}

TEST_F(ScreenLines, RealCoordinatesAreRoundedBeforeDrawing) {
    screen.set_point(2.5F, 3.5F, 6);
    EXPECT_EQ(screen.pixel(2, 4), 6);
    EXPECT_EQ(screen.pen().x, 2);
    EXPECT_EQ(screen.pen().y, 4);
}

}  // namespace
}  // namespace kestravon::present
