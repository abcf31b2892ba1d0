// The cursor cross and its steering. The calibrated stick works as a switch:
// the cursor moves 5 pixels a frame on an axis while that axis reads close to
// one of its calibrated extremes.
#include <cstdlib>

#include "game/game.h"

namespace kestravon::game {

namespace {

// The two diagonals of the cross, then the outline (19,19)-(291,181), which
// the play viewport normally clips away.
void draw_cross(present::Screen& screen, int x, int y, int colour) {
    screen.draw_line(x - 3, y - 3, x + 3, y + 3, colour);
    screen.draw_line(x + 3, y - 3, x - 3, y + 3, colour);
    screen.draw_box(19, 19, 291, 181, 11);
}

// Whether a reading lies within the tolerance of a calibrated value.
bool near(int reading, int calibrated, int tolerance) { return std::abs(reading - calibrated) <= tolerance; }

}  // namespace

void Game::draw_cursor() { draw_cross(screen, cursor_x, cursor_y, 2); }

void Game::erase_cursor() { draw_cross(screen, cursor_x, cursor_y, 0); }

void Game::stick_moved_test() {
    stick_moved = 0;
    if (near(stick_x, stick_centre_x, 5) && near(stick_y, stick_centre_y, 5)) return;
    if (near(stick_y, stick_down_y, 5) || near(stick_y, stick_up_y, 5) || near(stick_x, stick_left_x, 5) ||
        near(stick_x, stick_right_x, 5)) {
        stick_moved = 1;
    }
}

void Game::move_cursor() {
    // The vertical axis is reversed: the stick pulled down moves the cursor up.
    if (near(stick_y, stick_down_y, 4) && cursor_y > play_area.top) cursor_y = static_cast<Int>(cursor_y - 5);
    if (near(stick_y, stick_up_y, 4) && cursor_y < play_area.bottom) cursor_y = static_cast<Int>(cursor_y + 5);
    if (near(stick_x, stick_left_x, 4) && cursor_x > play_area.left) cursor_x = static_cast<Int>(cursor_x - 5);
    if (near(stick_x, stick_right_x, 4) && cursor_x < play_area.right) cursor_x = static_cast<Int>(cursor_x + 5);
}

}  // namespace kestravon::game
