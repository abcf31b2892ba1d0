// The drawing command language: steps, moves, prefixes, colour, scale, angle,
// the number rules, value references and the faults that stop a string.
#include "present/draw_lang.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "present/costs.h"
#include "present/error.h"
#include "present/machine.h"
#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::pixels_match;

// Inclusive edges of the lit area. The minima start past the screen and the maxima at -1, so the
// first lit pixel replaces all four; with nothing lit they stay that way.
struct Bounds {
    int x_min = Screen::width, y_min = Screen::height, x_max = -1, y_max = -1;
};

class DrawingStringTest : public ::testing::Test {
protected:
    DrawingStringTest() { screen.enter_graphics_mode(); }

    int lit_pixels() const {
        const auto& p = screen.pixels();
        return static_cast<int>(std::count_if(p.begin(), p.end(), [](std::uint8_t a) { return a != 0; }));
    }

    Bounds lit_bounds() const {
        Bounds b;
        for (int y = 0; y < Screen::height; ++y) {
            for (int x = 0; x < Screen::width; ++x) {
                if (screen.pixel(x, y) == 0) continue;
                b = {std::min(b.x_min, x), std::min(b.y_min, y), std::max(b.x_max, x), std::max(b.y_max, y)};
            }
        }
        return b;
    }

    // fx and fy are the pen's position inside its pixel in 1/256 steps. The default 128 is the
    // middle of the pixel, where the pen stands after set_point and after unturned steps.
    void expect_pen(int x, int y, int fx = 128, int fy = 128) const {
        EXPECT_EQ(screen.pen().x, x);
        EXPECT_EQ(screen.pen().y, y);
        EXPECT_EQ(screen.pen().fx, fx);
        EXPECT_EQ(screen.pen().fy, fy);
    }

    Machine machine;
    Screen& screen = machine.screen;
};

// Closes an outline 6 pixels wide and 11 high, because the starting pixel counts too. The blank
// move then puts the pen 7 to the right of the start for the next glyph.
constexpr const char* digit_zero = "R5D10L5U10BM+7,+0";

TEST_F(DrawingStringTest, DigitZeroDrawsItsOutlineAndLeavesThePenForTheNextGlyph) {
    screen.set_point(210, 188, 15);
    screen.run_drawing_string("S4A0");
    screen.run_drawing_string(digit_zero);
    EXPECT_TRUE(pixels_match(screen, 209, 187,
                             {"000000000",
                              "0FFFFFF00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0F0000F00",
                              "0FFFFFF00",
                              "000000000"}));
    // Two rows of 6 and two columns of 11 share four corners: 12 + 22 - 4 = 30.
    EXPECT_EQ(lit_pixels(), 30);
    expect_pen(217, 188);
}

TEST_F(DrawingStringTest, ScaleEightDoublesTheGlyph) {
    screen.set_point(210, 100, 15);
    screen.run_drawing_string("S8");
    screen.run_drawing_string(digit_zero);
    const Bounds b = lit_bounds();
    // Five units at scale 8 are 10 pixels, plus the starting one; the height is 20 + 1 in the same
    // way.
    EXPECT_EQ(b.x_max - b.x_min + 1, 11);
    EXPECT_EQ(b.y_max - b.y_min + 1, 21);
    EXPECT_EQ(b.x_min, 210);
    EXPECT_EQ(b.y_min, 100);
    expect_pen(224, 100);
}

TEST_F(DrawingStringTest, TurnedStepRunsOnTheFixedPointPen) {
    screen.set_point(100, 100, 15);
    screen.run_drawing_string("TA90");
    screen.run_drawing_string("R10");
    EXPECT_TRUE(pixels_match(screen, 99, 91,
                             {"000", "0F0", "0F0", "0F0", "0F0", "0F0", "0F0", "0F0", "0F0", "0F0", "000"}));
    EXPECT_EQ(lit_pixels(), 9);
    // In 1/256 pixels the pen starts at 100 * 256 + 128 = 25728. Ten units of 214 take it up by
    // 2140 to 23588, which is row 92 with a remainder of 36.
    expect_pen(100, 92, 128, 36);
}

struct TurnCase {
    const char* text;
    int x, y, fx, fy;
};

// Inheriting the fixture gives each case a machine of its own, so a scale or angle set by one
// string can't leak into the next case.
class TurnedStepTest : public DrawingStringTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedStepTest, PenEndsOnTheRoundedFixedPointPosition) {
    const TurnCase& c = GetParam();
    screen.set_point(100, 100, 15);
    screen.run_drawing_string(c.text);
    expect_pen(c.x, c.y, c.fx, c.fy);
}

// At 45 degrees R20 moves x by 20 * 256 * 0.7071, about 3620: 25728 + 3620 = 29348, pixel 114 and
// fraction 164. The y part is also shortened by 214/256, giving 3026 upwards to 22702, pixel 88
// and fraction 174. In the last case N has to restore the fractions too, or the second R10 would
// end elsewhere.
INSTANTIATE_TEST_SUITE_P(
    Angles, TurnedStepTest,
    ::testing::Values(TurnCase{"TA90R10", 100, 92, 128, 36},   // R turns upwards, shortened by 214/256
                      TurnCase{"TA90U10", 88, 100, 138, 128},  // U turns left, lengthened by 256/214
                      TurnCase{"TA-90R10", 100, 108, 128, 220}, TurnCase{"TA270R10", 100, 108, 128, 220},
                      TurnCase{"A1R10", 100, 92, 128, 36}, TurnCase{"t a 9 0 r 1 0", 100, 92, 128, 36},
                      TurnCase{"TA45R20", 114, 88, 164, 174}, TurnCase{"S8TA45R10", 114, 88, 164, 174},
                      TurnCase{"A0R10", 110, 100, 128, 128}, TurnCase{"TA360R10", 110, 100, 128, 128},
                      TurnCase{"TA90NR10R10", 100, 92, 128, 36}));

TEST_F(DrawingStringTest, PrefixNReturnsThePenAndPrefixBDrawsNothing) {
    screen.set_point(100, 100, 15);
    screen.run_drawing_string("NM+5,+0");
    EXPECT_TRUE(pixels_match(screen, 99, 99, {"00000000", "0FFFFFF0", "00000000"}));
    expect_pen(100, 100);
    screen.run_drawing_string("BM-5,-5");
    EXPECT_EQ(lit_pixels(), 6);
    expect_pen(95, 95);
}

TEST_F(DrawingStringTest, PrefixesLastForOneStepAndOneString) {
    screen.run_drawing_string("BM100,100");
    // A prefix with no step after it is accepted at the end of a string and lapses there, whereas
    // "B;" is a fault.
    screen.run_drawing_string("B");
    screen.run_drawing_string("R5");  // B cleared at the start of the string
    screen.run_drawing_string("BR5R5");  // and after the step it prefixed
    // The first R5 lights columns 100 to 105, BR5 jumps to 110 and leaves 106 to 109 dark, and the
    // last R5 lights 110 to 115.
    EXPECT_TRUE(pixels_match(screen, 99, 100, {"0FFFFFF0000FFFFFF0"}));
    expect_pen(115, 100);
}

TEST_F(DrawingStringTest, StringWithoutColourDrawsInThePenColourOfSetPoint) {
    screen.set_point(50, 50, 14);
    screen.run_drawing_string("R5");
    EXPECT_TRUE(pixels_match(screen, 50, 50, {"EEEEEE"}));
    // set_point changes both the pixel and the pen colour, so this R5 redraws columns 50 to 55 in
    // colour 0 and wipes the earlier line.
    screen.set_point(50, 50, 0);
    screen.run_drawing_string("R5");
    EXPECT_EQ(lit_pixels(), 0);
}

TEST_F(DrawingStringTest, AbsoluteMoveAboveTheScreenIsClipped) {
    // The sign that matters is the one before x. It is missing here, so M is absolute and -3 is a
    // row above the screen, not an offset.
    screen.run_drawing_string("BM3,-3R6");
    EXPECT_EQ(lit_pixels(), 0);
    expect_pen(9, -3);
    screen.run_drawing_string("BM3,-3D6");
    // D6 runs through rows -3 to 3, of which 0 to 3 are on the screen, hence four pixels.
    EXPECT_TRUE(pixels_match(screen, 2, 0, {"0F0", "0F0", "0F0", "0F0", "000"}));
    EXPECT_EQ(lit_pixels(), 4);
    expect_pen(3, 3);
}

TEST_F(DrawingStringTest, BlankAfterColourNumberIsSkipped) {
    screen.set_point(10, 10, 15);
    screen.run_drawing_string("C0 BM+2,+2");
    EXPECT_EQ(screen.pen_colour(), 0);
    expect_pen(12, 12);
    EXPECT_EQ(lit_pixels(), 1);
}

TEST_F(DrawingStringTest, ReferencedScaleAndAngleStayUntilTheNextReset) {
    EXPECT_EQ(value_reference("TA", 45), "TA=45;");
    EXPECT_EQ(value_reference("S", -3), "S=-3;");
    screen.set_point(100, 100, 15);
    screen.run_drawing_string(value_reference("S", 8));
    screen.run_drawing_string(value_reference("TA", 45));
    screen.run_drawing_string("R10");
    expect_pen(114, 88, 164, 174);
    screen.run_drawing_string("R10");
    // The second step goes on from the fractions of the first: 29348 + 3620 = 32968 is pixel 128
    // and fraction 200. Starting from the middle of the pixel would give 164 instead.
    expect_pen(128, 76, 200, 220);
    screen.clear_screen();
    screen.run_drawing_string("R10");
    // clear_screen puts back the unscaled, unturned state and the pen at (160, 100), so a plain
    // R10 ends at column 170.
    expect_pen(170, 100);
}

struct FormCase {
    const char* text;
    int x, y;
};

class StepFormTest : public DrawingStringTest, public ::testing::WithParamInterface<FormCase> {};

TEST_P(StepFormTest, MovesThePenBy) {
    const FormCase& c = GetParam();
    screen.set_point(100, 100, 15);
    screen.run_drawing_string(c.text);
    expect_pen(c.x, c.y);
}

// Signs multiply, so "R--5" goes right and "R+-+5" left. "U" alone means one step, but "U;" holds
// an empty number, read as 0. A step is count * scale / 4: "S3R-3" gives -9 / 4 = -2. "S255R200"
// overflows 16 bits: 51000 becomes -14536, a quarter is -3634, and the pen ends at -3534. Absolute
// coordinates are not scaled.
INSTANTIATE_TEST_SUITE_P(
    Forms, StepFormTest,
    ::testing::Values(
        // the eight directions, default count 1, either case
        FormCase{"U", 100, 99}, FormCase{"u3", 100, 97}, FormCase{"D2", 100, 102}, FormCase{"L4", 96, 100},
        FormCase{"R2", 102, 100}, FormCase{"E2", 102, 98}, FormCase{"F2", 102, 102}, FormCase{"G2", 98, 102},
        FormCase{"H2", 98, 98}, FormCase{"RD", 101, 101},
        // number rules: blanks, signs, ";", empty numbers, digit counts
        FormCase{"R 1 0", 110, 100}, FormCase{"R+5", 105, 100}, FormCase{"R-5", 95, 100},
        FormCase{"R--5", 105, 100}, FormCase{"R+-+5", 95, 100}, FormCase{"U;", 100, 100},
        FormCase{"R5;R5", 110, 100}, FormCase{"R5 ; L2", 103, 100}, FormCase{"R0012", 112, 100},
        FormCase{"R1234", 1334, 100}, FormCase{"R12345", 12445, 100}, FormCase{"R12345  ", 12445, 100},
        // value references
        FormCase{"R=7;", 107, 100}, FormCase{"R=-7;", 93, 100}, FormCase{"R= 1 2 ;", 112, 100},
        // M: relative when a sign follows, absolute otherwise
        FormCase{"M+3,-3", 103, 97}, FormCase{"m-2,+2", 98, 102}, FormCase{"M +3,4", 103, 104},
        FormCase{"M3,-3", 3, -3}, FormCase{"M 3 , 4", 3, 4}, FormCase{"M=50;,=60;", 50, 60},
        FormCase{"S8M10,10", 10, 10},
        // scale: quarters, truncated towards zero, 16-bit product
        FormCase{"S8R1", 102, 100}, FormCase{"S1R3", 100, 100}, FormCase{"S3R-3", 98, 100},
        FormCase{"S4R5", 105, 100}, FormCase{"s=2;r4", 102, 100}, FormCase{"S6M+3,-3", 104, 96},
        FormCase{"S255R200", -3534, 100},
        // prefixes
        FormCase{"BR5", 105, 100}, FormCase{"B R5", 105, 100}, FormCase{"NR5", 100, 100},
        FormCase{"BNR5", 100, 100}, FormCase{"NBR5R2", 102, 100}, FormCase{"", 100, 100},
        FormCase{"   ", 100, 100}));

struct ColourCase {
    const char* text;
    int colour;
};

class ColourCommandTest : public DrawingStringTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ColourCommandTest, SetsThePenColourAndDrawsInIt) {
    const ColourCase& c = GetParam();
    screen.set_point(100, 100, 7);
    screen.run_drawing_string(std::string(c.text) + "R3");
    EXPECT_EQ(screen.pen_colour(), c.colour);
    EXPECT_EQ(screen.pixel(103, 100), c.colour);
}

// 20 and -1 both become 15, so the number is not masked to four bits, which would turn 20 into 4.
// An empty number is 0.
INSTANTIATE_TEST_SUITE_P(Colours, ColourCommandTest,
                         ::testing::Values(ColourCase{"C3", 3}, ColourCase{"c 1 2", 12}, ColourCase{"C=9;", 9},
                                           ColourCase{"C20", 15}, ColourCase{"C-1", 15}, ColourCase{"C;", 0},
                                           ColourCase{"C0C5", 5}, ColourCase{"", 7}));

class FaultyStringTest : public DrawingStringTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FaultyStringTest, ThrowsAfterCarryingOutTheCommandsBeforeTheFault) {
    screen.set_point(100, 100, 15);
    const std::string text = std::string("R5") + GetParam();
    EXPECT_THROW(screen.run_drawing_string(text), ProgramError) << text;
    EXPECT_EQ(screen.pen().x, 105) << text;
    EXPECT_EQ(screen.pixel(105, 100), 15) << text;
}

// Steps fall back on 1 when no number follows, but C, S, A, TA and M must have one. Five digits
// are accepted at the end of a string, so "U12345" needs something behind it to fail. In "R5;;"
// the first ";" ends the 5 and the second is the fault.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyStringTest,
    ::testing::Values(
        // no command
        "Q", "P", "X", "\x82", "=5;", "+",
        // required argument missing
        "C", "CR", "S", "SR", "A", "TA", "TAR", "M", "MR", "M5,", "M5,R",
        // out of range
        "S0", "S256", "S-4", "A4", "A-1", "TA361", "TA-361", "S=0;", "A=4;",
        // T without A, M without ","
        "T90", "TB", "T", "M5", "M5;6", "M5R",
        // digit counts
        "U12345R", "U12345;", "U123456", "U1 2 3 4 5 L",
        // "," and ";" out of place
        ",", ";;", "B;", "NM1,2,3", "R,",
        // broken references
        "S=;", "S=8", "S=x;", "S=--1;", "C=32768;", "C=-32769;", "R=99999999999999999999;"));

TEST(DrawingStringFault, NamesThePositionAndTheCharacter) {
    Machine machine;
    machine.screen.enter_graphics_mode();
    const auto message = [&](const char* text) {
        try {
            machine.screen.run_drawing_string(text);
        } catch (const ProgramError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    const std::string unknown = message("R5Q");
    EXPECT_NE(unknown.find("run_drawing_string"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("position 3"), std::string::npos) << unknown;
    EXPECT_NE(unknown.find("'Q'"), std::string::npos) << unknown;
    // Positions count from 1, and a fault at the end of the text is placed one past the last
    // character: "R5C" has three, so 4.
    const std::string missing = message("R5C");
    EXPECT_NE(missing.find("position 4"), std::string::npos) << missing;
    EXPECT_NE(missing.find("end of text"), std::string::npos) << missing;
    const std::string range = message("S300");
    EXPECT_NE(range.find("300"), std::string::npos) << range;
}

TEST(DrawingStringFault, RefusedOnTheTextScreen) {
    Machine machine;
    machine.screen.enter_text_mode();
    EXPECT_THROW(machine.screen.run_drawing_string("R5"), ProgramError);
}

// A prefix counts as a command of its own: B, R5, B, L5, TA90, S4 and C3 make seven, and the
// blanks between them cost nothing.
TEST_F(DrawingStringTest, ChargesOneDrawingCommandPerCommand) {
    const Nanoseconds before = machine.time.now();
    screen.run_drawing_string("BR5 BL5 TA90 S4 C3");  // seven commands, nothing drawn
    EXPECT_EQ(machine.time.now() - before, 7 * cost::drawing_command);
}

}  // namespace
}  // namespace kestravon::present
