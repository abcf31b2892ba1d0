// Firing: two dotted beams from the bottom corners of the play area to the
// cursor with a falling tone, and the hit test that destroys the enemy object
// under the cursor.
#include <cmath>

#include "game/game.h"

namespace kestravon::game {

namespace {

constexpr int beam_style = 0xAAAA;  // every other pixel

}  // namespace

void Game::draw_beams(int colour) {
    screen.draw_line(play_area.left, play_area.bottom, cursor_x, cursor_y, colour, beam_style);
    screen.draw_line(play_area.right, play_area.bottom, cursor_x, cursor_y, colour, beam_style);
}

void Game::draw_shot() {
    draw_beams(14);
    for (int frequency = 500; frequency >= 50; frequency -= 10) sound.play_tone(frequency, 0.05F);
    // Erasing the beams also clears whatever lay under their dots; the
    // frame's own steps draw those again.
    draw_beams(0);
}

// Clicks of random pitch between 100 and 1099 Hz, for hits and impacts.
void Game::random_clicks(int count) {
    for (int click = 0; click < count; ++click) {
        sound.play_tone(round_even(clock.random_unit() * 1000.0F + 100.0F), 0.05F);
    }
}

// Yellow and white bolts between the hit ship and random points.
void Game::ship_hit_bolts() {
    const int x = object_x[hit_object];
    const int y = object_y[hit_object];
    for (int bolt = 0; bolt < 15; ++bolt) {
        const float far_x = clock.random_unit() * 320.0F;
        const float far_y = clock.random_unit() * 200.0F;
        screen.draw_line(x, y, far_x, far_y, 14);
        const float near_x = static_cast<float>(x) + clock.random_unit() * 5.0F;
        const float near_y = static_cast<float>(y) + clock.random_unit() * 5.0F;
        screen.draw_line(far_x, far_y, near_x, near_y, 15);
    }
}

void Game::check_shot_hit() {
    // Of several objects in range the highest slot is hit: the missile
    // before any ship, slot 4 before slot 3.
    hit_slot = 0;
    for (int slot = first_object_slot; slot <= missile_slot; ++slot) {
        if (object_size[slot] == 0) continue;
        const double dx = object_x[slot] - cursor_x;
        const double dy = object_y[slot] - cursor_y;
        hit_distance = round_even(std::sqrt(dx * dx + dy * dy));
        if (hit_distance <= object_size[slot] / 2.0 + 10) hit_slot = static_cast<Int>(slot);
    }
    if (hit_slot == 0) return;

    hit_object = hit_slot;
    if (object_kind[hit_object] == 1) {
        hit_bonus = saturate(hit_bonus + 10);
        add_score(10);
        screen.set_palette(0, 12);
        ship_hit_bolts();
        random_clicks(25);
        screen.set_palette(0, 14);
    } else {
        screen.set_palette(0, 12);
        random_clicks(15);
        add_score(3);
        hit_bonus = saturate(hit_bonus + 5);
    }
    // The play viewport is in force: this clears the play area only.
    screen.fill_box(0, 0, 320, 200, 0);
    screen.set_palette(0, 0);
    object_size[hit_object] = 0;
}

}  // namespace kestravon::game
