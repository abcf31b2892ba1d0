// The vector digits of the score and of the detonator countdown.
#include <gtest/gtest.h>

#include "support/game_fixture.h"
#include "support/pixel_art.h"
#include "present/error.h"

namespace kestravon::testing {
namespace {

// GoogleTest constructs this fixture anew for each test, so graphics mode, the ten digit shapes
// and a foreign drawing state are in place before each test body runs.
class StatusDigitsTest : public GameFixture {
protected:
    StatusDigitsTest() {
        machine.screen.enter_graphics_mode();
        // Both ends of the range count: 0 to 9 gives the ten glyphs, and the tests below draw each
        // of them at least once. The foreign scale and angle come after this call, so they are in
        // force when the digits are drawn, and a digit that relied on them would come out enlarged
        // and tilted.
        game.build_digit_shapes(0, 9);
        // Whatever the objects left in force: the digits set their own.
        machine.screen.run_drawing_string("S9TA45");
    }
};

TEST_F(StatusDigitsTest, ScoreOfZeroShowsTwoZerosInItsClearedBox) {
    // Colour 9 around and under the box makes the clearing visible. On a black screen a box that
    // was not cleared would look the same as one that was.
    machine.screen.fill_box(200, 185, 319, 199, 9);  // the box starts at (210,188)
    game.score = 0;
    game.draw_score_digits();
    // The compared area starts one pixel left of and above the box, so row 187 and column 209 must
    // keep colour 9. Glyphs are 6 wide and 11 high with one blank column between them: the first
    // covers x 210 to 215, the second starts at 217. Row 199, below the glyphs, must be black as
    // well.
    EXPECT_TRUE(pixels_match(machine.screen, 209, 187,
                             {"9999999999999999",
                              "9FFFFFF0FFFFFF00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9F0000F0F0000F00",
                              "9FFFFFF0FFFFFF00",
                              "9000000000000000"}));
}

TEST_F(StatusDigitsTest, HighestScoreShowsSixGlyphsEndingBefore253) {
    game.score = 29999;
    game.draw_score_digits();
    // Six glyphs at a step of 7 pixels take 42 columns, from x 210 to 251, and the last of those
    // is the blank one after the final zero.
    EXPECT_TRUE(pixels_match(machine.screen, 210, 188,
                             {"FFFFFF0FFFFFF0FFFFFF0FFFFFF0FFFFFF0FFFFFF0",
                              "00000F0F0000F0F0000F0F0000F0F0000F0F0000F0",
                              "00000F0F0000F0F0000F0F0000F0F0000F0F0000F0",
                              "00000F0F0000F0F0000F0F0000F0F0000F0F0000F0",
                              "00000F0F0000F0F0000F0F0000F0F0000F0F0000F0",
                              "FFFFFF0FFFFFF0FFFFFF0FFFFFF0FFFFFF0F0000F0",
                              "F00000000000F000000F000000F000000F0F0000F0",
                              "F00000000000F000000F000000F000000F0F0000F0",
                              "F00000000000F000000F000000F000000F0F0000F0",
                              "F00000000000F000000F000000F000000F0F0000F0",
                              "FFFFFF0FFFFFF0FFFFFF0FFFFFF0FFFFFF0FFFFFF0",
                              "000000000000000000000000000000000000000000"}));
    // The text is the score's digits with a zero added at the end, so 29999 reads as 299990. The
    // same rule gives the two zeros for a score of 0.
    EXPECT_EQ(game.score_text, "299990");
}

TEST_F(StatusDigitsTest, CountdownClearsItsBoxForEveryValue) {
    // The three values are drawn over each other without clearing the screen in between, so their
    // order matters: each must wipe what the one before it left.
    game.detonator_timer = 400;
    game.draw_timer_digits();
    EXPECT_TRUE(pixels_match(machine.screen, 0, 0,
                             {"B0000B0BBBBBB0BBBBBB0",
                              "B0000B0B0000B0B0000B0",
                              "B0000B0B0000B0B0000B0",
                              "B0000B0B0000B0B0000B0",
                              "B0000B0B0000B0B0000B0",
                              "BBBBBB0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "00000B0BBBBBB0BBBBBB0",
                              "000000000000000000000"}));

    // The 4 of 400 has a left stroke in rows 1 to 4 where the 3 of 399 has none, and the zeros
    // have one in rows 6 to 9 where the nines have none. Strokes left standing there would show up
    // in this picture.
    game.detonator_timer = 399;
    game.draw_timer_digits();
    EXPECT_TRUE(pixels_match(machine.screen, 0, 0,
                             {"BBBBBB0BBBBBB0BBBBBB0",
                              "00000B0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "00000B0B0000B0B0000B0",
                              "BBBBBB0BBBBBB0BBBBBB0",
                              "00000B000000B000000B0",
                              "00000B000000B000000B0",
                              "00000B000000B000000B0",
                              "00000B000000B000000B0",
                              "BBBBBB0BBBBBB0BBBBBB0",
                              "000000000000000000000"}));

    // One digit after three: the 1 is a single column at the left edge, with no leading zeros, and
    // the places of the two nines must be black again.
    game.detonator_timer = 1;
    game.draw_timer_digits();
    EXPECT_TRUE(pixels_match(machine.screen, 0, 0,
                             {"B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "B00000000000000000000",
                              "000000000000000000000",
                              "000000000000000000000",
                              "000000000000000000000"}));
}

TEST_F(StatusDigitsTest, GlyphsFiveToEight) {
    // With the added zero this draws 5, 6, 7, 8 and 0, the four glyphs from 5 to 8 being those the
    // other tests leave out. The 7 is the slanted one: its stroke moves from the glyph's column 5
    // at the top to column 2 at the bottom.
    game.score = 5678;
    game.draw_score_digits();
    EXPECT_TRUE(pixels_match(machine.screen, 210, 188,
                             {"FFFFFF0FFFFFF0FFFFFF0FFFFFF0FFFFFF0",
                              "F000000F00000000000F0F0000F0F0000F0",
                              "F000000F00000000000F0F0000F0F0000F0",
                              "F000000F0000000000F00F0000F0F0000F0",
                              "F000000F0000000000F00F0000F0F0000F0",
                              "FFFFFF0FFFFFF00000F00FFFFFF0F0000F0",
                              "00000F0F0000F0000F000F0000F0F0000F0",
                              "00000F0F0000F0000F000F0000F0F0000F0",
                              "00000F0F0000F0000F000F0000F0F0000F0",
                              "00000F0F0000F0000F000F0000F0F0000F0",
                              "FFFFFF0FFFFFF000F0000FFFFFF0FFFFFF0",
                              "00000000000000000000000000000000000"}));
}

TEST_F(StatusDigitsTest, BuildsOnlyGlyphsZeroToNine) {
    // Each range holds some valid digits and passes just one end, 10 above and -1 below, so a
    // single number outside 0 to 9 is enough to refuse the whole call.
    EXPECT_THROW(game.build_digit_shapes(8, 10), present::ProgramError);
    EXPECT_THROW(game.build_digit_shapes(-1, 3), present::ProgramError);
}

}  // namespace
}  // namespace kestravon::testing
