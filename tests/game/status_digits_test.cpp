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

// The ten digits as the status line draws them, 0 to 9 from left to right
// between bars: 11 pixels high and 6 wide, the 1 a single line; "#" the ink.
constexpr std::array<std::string_view, 11> digit_glyphs = {
    "######|#|######|######|#    #|######|######|######|######|######",
    "#    #|#|     #|     #|#    #|#     |#     |     #|#    #|#    #",
    "#    #|#|     #|     #|#    #|#     |#     |     #|#    #|#    #",
    "#    #|#|     #|     #|#    #|#     |#     |    # |#    #|#    #",
    "#    #|#|     #|     #|#    #|#     |#     |    # |#    #|#    #",
    "#    #|#|######|######|######|######|######|    # |######|######",
    "#    #|#|#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "#    #|#|#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "#    #|#|#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "#    #|#|#     |     #|     #|     #|#    #|   #  |#    #|     #",
    "######|#|######|######|     #|######|######|  #   |######|######",
};

// One row of a digit's glyph.
std::string_view glyph_row(char digit, std::size_t y) {
    std::string_view row = digit_glyphs[y];
    for (int skip = digit - '0'; skip > 0; --skip) row.remove_prefix(row.find('|') + 1);
    return row.substr(0, row.find('|'));
}

// The pixel art of the digits in the colour: each glyph and a blank column
// after it, a blank row below, all padded with blank to at least the width
// and exactly the height.
std::vector<std::string> digits_art(std::string_view digits, char colour, std::size_t width = 0,
                                    std::size_t height = 12) {
    std::vector<std::string> art(height);
    for (std::size_t y = 0; y < digit_glyphs.size() && y < height; ++y) {
        for (const char digit : digits) {
            for (const char c : glyph_row(digit, y)) art[y] += c == '#' ? colour : '0';
            art[y] += '0';
        }
    }
    const std::size_t columns = std::max(width, art.front().size());
    for (std::string& row : art) row.resize(columns, '0');
    return art;
}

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
        {1234, "12340"},  // the narrow 1: the 2 follows a blank column after it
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
    // Each range holds some valid digits and passes just one end, 10 above and -1 below, so a
    // single number outside 0 to 9 is enough to refuse the whole call.
    EXPECT_THROW(game.build_digit_shapes(8, 10), present::ProgramError);
    EXPECT_THROW(game.build_digit_shapes(-1, 3), present::ProgramError);
}

}  // namespace
}  // namespace kestravon::testing
