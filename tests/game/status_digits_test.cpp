// The vector digits of the score and of the detonator countdown.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/game_fixture.h"
#include "support/pixel_art.h"
#include "present/error.h"

namespace kestravon::testing {
namespace {

// The ten digits as the status line draws them, 6 pixels wide and 11 high,
// "#" the ink.
constexpr std::array<std::string_view, 11> digit_glyphs = {
    // 0     1      2      3      4      5      6      7      8      9
    "######|#     |######|######|#    #|######|######|######|######|######",
    "#    #|#     |     #|     #|#    #|#     |#     |     #|#    #|#    #",
    "#    #|#     |     #|     #|#    #|#     |#     |     #|#    #|#    #",
    "#    #|#     |     #|     #|#    #|#     |#     |    # |#    #|#    #",
    "#    #|#     |     #|     #|#    #|#     |#     |    # |#    #|#    #",
    "#    #|#     |######|######|######|######|######|    # |######|######",
    "#    #|#     |#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "#    #|#     |#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "#    #|#     |#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "#    #|#     |#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "######|#     |######|######|     #|######|######|  #   |######|######",
};

// The pixel art of the digits in the colour: each glyph and a blank column
// after it, a blank row below, all padded with blank to at least the width
// and exactly the height.
std::vector<std::string> digits_art(std::string_view digits, char colour, std::size_t width = 0,
                                    std::size_t height = 12) {
    std::vector<std::string> art(height);
    for (std::size_t y = 0; y < digit_glyphs.size() && y < height; ++y) {
        for (const char digit : digits) {
            const std::string_view glyph = digit_glyphs[y].substr(static_cast<std::size_t>(digit - '0') * 7, 6);
            for (const char c : glyph) art[y] += c == '#' ? colour : '0';
            art[y] += '0';
        }
    }
    for (std::string& row : art) row.resize(std::max(width, digits.size() * 7), '0');
    return art;
}

class StatusDigitsTest : public GameFixture {
protected:
    StatusDigitsTest() {
        machine.screen.enter_graphics_mode();
        game.build_digit_shapes(0, 9);
        // Whatever the objects left in force: the digits set their own.
        machine.screen.run_drawing_string("S9TA45");
    }
};

TEST_F(StatusDigitsTest, ScoreOfZeroShowsTwoZerosInItsClearedBox) {
    machine.screen.fill_box(200, 185, 319, 199, 9);  // the box starts at (210,188)
    game.score = 0;
    game.draw_score_digits();
    // The digits with the untouched pixels left of and above the box.
    std::vector<std::string> art = digits_art("00", 'F', 15);
    for (std::string& row : art) row.insert(0, "9");
    art.insert(art.begin(), std::string(16, '9'));
    EXPECT_TRUE(pixels_match(machine.screen, 209, 187, art));
}

TEST_F(StatusDigitsTest, ScoresShowTheirGlyphsInWhite) {
    const struct {
        int score;
        std::string_view shown;
    } cases[] = {
        {29999, "299990"},  // the highest: six glyphs ending before 253
        {5678, "56780"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        game.score = static_cast<game::Int>(c.score);
        game.draw_score_digits();
        EXPECT_TRUE(pixels_match(machine.screen, 210, 188, digits_art(c.shown, 'F')));
        EXPECT_EQ(game.score_text, c.shown);
    }
}

TEST_F(StatusDigitsTest, CountdownClearsItsBoxForEveryValue) {
    const struct {
        int timer;
        std::string_view shown;
        std::size_t height;
    } cases[] = {
        {400, "400", 12},
        {399, "399", 12},
        {1, "1", 14},  // nothing is left of the wider numbers before it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        game.detonator_timer = static_cast<game::Int>(c.timer);
        game.draw_timer_digits();
        EXPECT_TRUE(pixels_match(machine.screen, 0, 0, digits_art(c.shown, 'B', 21, c.height)));
    }
}

TEST_F(StatusDigitsTest, BuildsOnlyGlyphsZeroToNine) {
    EXPECT_THROW(game.build_digit_shapes(8, 10), present::ProgramError);
    EXPECT_THROW(game.build_digit_shapes(-1, 3), present::ProgramError);
}

}  // namespace
}  // namespace kestravon::testing
