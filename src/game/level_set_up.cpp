// Level set-up: the values every level starts from, the star field launched
// from the screen centre, and the frame drawn around the play area.
#include "game/game.h"

namespace kestravon::game {

Entry Game::level_set_up() {
    for (int slot = 1; slot <= slot_count; ++slot) object_size[slot] = 0;
    planet_radius = 0;
    star_speed = 15;
    detonator_timer = no_detonator;
    approach_state = 0;
    approach_stage = 0;
    fuel = full_tank;
    score_shown = -1;
    fuel_shown = -1;
    cursor_x = 160;
    cursor_y = 100;
    timer_shown = 0;
    detonator_released = 0;
    emergency_fuel = saturate(50 - 3 * level);
    hit_bonus = 0;
    first_object_slot = level > 2 ? 3 : 4;
    for (int i = 1; i <= 50; ++i) launch_star(i);
    sound.play_music("MB");
    screen.fill_box(0, 188, 320, 200, 0);
    set_play_viewport();
    frame_number = 0;
    return Entry::flight_frame;
}

void Game::launch_star(int i) {
    relaunch_star(i);
    // Colour class 1 (a quarter of the stars), 2 (half) or 3 (a quarter).
    const Int colour_class = round_even(clock.random_unit() * 2.0F + 1.0F);
    star_colour[i] = colour_class == 1 ? 8 : colour_class == 2 ? 7 : 15;
}

void Game::relaunch_star(int i) {
    star_x[i] = 160;
    star_y[i] = 100;
    const auto speed = static_cast<float>(star_speed);
    do {
        // Four (on a planet five) fresh random values, in this order.
        const float r1 = clock.random_unit();
        const float r2 = clock.random_unit();
        const float r3 = clock.random_unit();
        const float r4 = clock.random_unit();
        star_dx[i] = round_even(r1 * speed - r2 * speed);
        star_dy[i] = round_even(r3 * speed - r4 * speed);
        if (on_planet()) star_dy[i] = round_even(-clock.random_unit() * 8.0F);
    } while (star_dx[i] == 0 || star_dy[i] == 0);
    for (int step = 0; step < 5; ++step) {
        star_x[i] = static_cast<Int>(star_x[i] + star_dx[i]);
        star_y[i] = static_cast<Int>(star_y[i] + star_dy[i]);
    }
}

void Game::set_play_viewport() {
    screen.set_viewport(play_area.left, play_area.top, play_area.right, play_area.bottom);
}

void Game::clear_play_area() { screen.fill_box(play_area.left, play_area.top, play_area.right, play_area.bottom, 0); }

void Game::redraw_play_frame() {
    screen.fill_box(18, 18, 292, 182, 0);
    screen.draw_box(0, 15, 310, 185, 9);
    screen.draw_box(17, 17, 293, 183, 10);
}

}  // namespace kestravon::game
