// The vector digits of the status numbers: the score at the bottom right and
// the detonator countdown at the top left, drawn from ten digit glyphs.
#include <array>
#include <string_view>

#include "game/game.h"
#include "present/error.h"

namespace kestravon::game {

namespace {

// Each glyph starts at the top-left corner of its cell, draws inside a box 5
// wide and 10 high in the pen's colour, and ends with a blind move to the
// next cell, 7 to the right (2 for the narrow 1).
// clang-format off
constexpr std::array<std::string_view, 10> digit_glyphs{
    "R5D10L5U10BM+7,+0",        "D10BM+2,-10",
    "R5D5L5D5R5BM+2,-10",       "R5D5NM-5,+0D5L5BM+7,-10",
    "D5R5D5U10BM+2,+0",         "NM+5,+0D5R5D5L5BM+7,-10",
    "NM+5,+0D10R5U5L5BM+7,-5",  "R5NM-3,+10BM+2,+0",
    "R5D5L5U5D10R5U5BM+2,-5",   "R5D5L5NM+0,-5R5D5L5BM+7,-10",
};
// clang-format on

}  // namespace

void Game::build_digit_shapes(int first, int last) {
    if (first < 0 || last > 9 || first > last) {
        throw present::ProgramError("build_digit_shapes",
                                    "digits " + std::to_string(first) + " to " + std::to_string(last));
    }
    for (int digit = first; digit <= last; ++digit) {
        digit_shape[static_cast<std::size_t>(digit)] = digit_glyphs[static_cast<std::size_t>(digit)];
    }
}

void Game::draw_timer_digits() {
    timer_text = number_text(detonator_timer).substr(1);
    screen.fill_box(0, 0, 100, 13, 0);
    draw_digits(timer_text, 0, 0, 11);
}

void Game::draw_score_digits() {
    score_text = number_text(score).substr(1) + "0";
    screen.fill_box(210, 188, 320, 200, 0);
    draw_digits(score_text, 210, 188, 15);
}

void Game::draw_digits(const std::string& digits, int x, int y, int colour) {
    screen.run_drawing_string("S4A0");  // whatever the objects left in force
    screen.set_point(x, y, colour);     // the pen's place and colour
    for (const char c : digits) {
        const auto digit = static_cast<std::size_t>(c - '0');
        screen.run_drawing_string(digit_shape[digit]);
    }
}

}  // namespace kestravon::game
