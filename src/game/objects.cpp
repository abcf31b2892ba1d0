// The enemy objects: ships that emerge from the planet, grow, turn once and
// leave, and the one missile a ship may fire, which grows until it strikes.
// Slots first_object_slot..4 hold ships, the last slot the missile.
#include "game/game.h"
#include "present/draw_lang.h"

namespace kestravon::game {

namespace {

constexpr int impact_size = 13;
constexpr int largest_size = 25;
constexpr int held_ship_angle = 358;

}  // namespace

void Game::build_enemy_shapes() {
    ship_shape = "BM-5,-5C11R10NM+5,+0M+3,-3M+3,+3M+5,+2M-5,-1M-8,+4M-8,-4M-5,+1M+5,-2M+3,-3M+3,+3";
    // Without a colour command: drawn in the colour of the pen placement, 0.
    ship_erase_shape = "BM-5,-5R10NM+5,+0M+3,-3M+3,+3M+5,+2M-5,-1M-8,+4M-8,-4M-5,+1M+5,-2M+3,-3M+3,+3";
    burst_shape = "C13NM+7,+2NM-8,+0NM+0,-6C12NM+3,-9C14NM+5,+4C15NM+0,+8C10NM-3,+11C9NM-5,-5";
    burst_erase_shape = "C0NM+7,+2NM-8,+0NM+0,-6NM+3,-9NM+5,+4NM+0,+8NM-3,+11NM-5,-5";
    erase_shape = ship_erase_shape;
    draw_shape = ship_shape;
}

void Game::draw_object(int slot, const std::string& shape) {
    screen.run_drawing_string(present::value_reference("S", object_size[slot]));
    screen.set_point(object_x[slot], object_y[slot], 0);
    screen.run_drawing_string(present::value_reference("TA", object_angle[slot]));
    screen.run_drawing_string(shape);
}

// One draw of the (5 + level) in 100 chance that starts a ship or a missile.
bool Game::enemy_chance() { return clock.random_unit() * 100.0F > static_cast<float>(95 - level); }

Entry Game::object_step() {
    for (int slot = first_object_slot; slot <= missile_slot; ++slot) {
        if (object_size[slot] != 0) step_object(slot);
        spawn_ship(slot);
    }
    return end_of_frame();
}

void Game::step_object(int slot) {
    stepping_ship = object_kind[slot] == 1;
    if (stepping_ship) {
        erase_shape = ship_erase_shape;
        draw_shape = ship_shape;
        object_grow_period = 6;
    } else {
        erase_shape = burst_erase_shape;
        draw_shape = burst_shape;
        object_spin_step = 80;
        object_grow_period = 8;
    }
    draw_object(slot, erase_shape);
    turn_and_move_object(slot);

    if (++object_grow_count[slot] >= object_grow_period - level / 3.0) {
        object_size[slot] += 2;
        object_grow_count[slot] = 0;
    }
    if (slot == missile_slot && object_size[slot] >= impact_size) {
        missile_impact();
        return;
    }
    const bool outside = object_x[slot] < play_area.left || object_x[slot] > play_area.right || object_y[slot] > 190 ||
                         object_y[slot] < play_area.top;
    if (outside || object_size[slot] >= largest_size) {
        object_size[slot] = 0;
        return;
    }
    draw_object(slot, draw_shape);
    // The chance is drawn for every object that got this far, the missile
    // included, so that a seed always gives the same game.
    if (enemy_chance() && stepping_ship && object_size[missile_slot] == 0) launch_missile(slot);
}

void Game::turn_and_move_object(int slot) {
    Int& x = object_x[slot];
    Int& y = object_y[slot];
    Int& angle = object_angle[slot];
    const int size = object_size[slot];
    if (stepping_ship) {
        object_spin_step = size > 6 ? 25 : 1;
        // A large ship whines as it turns: 125 Hz lower every frame.
        if (object_spin_step == 25) sound.play_tone(2500 - 5 * angle, 0.1F);
    }
    angle += object_spin_step;
    // A ship makes one turn and holds; the missile keeps spinning.
    if (angle >= held_ship_angle) angle = stepping_ship ? held_ship_angle : 1;

    if (stepping_ship) {
        const double step = level / 2.0 + size / 4.0;
        const bool leftward = on_planet() && x < 160;
        x = round_even(leftward ? x - step : x + step);
        y = round_even(y < 100 ? y - size / 4.0 : y + size / 4.0);
    } else if (on_planet()) {
        y += y >= 100 ? 1 : -1;
    }
}

void Game::missile_impact() {
    object_size[missile_slot] = 0;
    screen.set_palette(0, 14);
    random_clicks(50);
    screen.set_palette(0, 12);
    random_clicks(50);
    screen.set_palette(0, 0);
    fuel -= 15;
}

void Game::launch_missile(int ship_slot) {
    for (int launch_tone = 500; launch_tone >= 60; launch_tone -= 20) sound.play_tone(launch_tone, 0.05F);
    // The new missile keeps the angle of the one before it.
    object_kind[missile_slot] = -1;
    object_grow_count[missile_slot] = 0;
    object_size[missile_slot] = 1;
    object_x[missile_slot] = object_x[ship_slot];
    object_y[missile_slot] = object_y[ship_slot];
}

// A new ship is born at the centre of the planet circle; it is first drawn
// in the next frame.
void Game::spawn_ship(int slot) {
    // Drawn for every slot, live or empty, the missile slot included.
    const bool chance = enemy_chance();
    if (slot == missile_slot || approach_state == 2 || object_size[slot] != 0 || !chance) return;
    object_grow_count[slot] = 0;
    object_size[slot] = 1;
    object_x[slot] = static_cast<Int>(160 - 2 * planet_radius);
    const float r1 = clock.random_unit();
    const float r2 = clock.random_unit();
    object_y[slot] = round_even(r1 * 3.0F - r2 * 3.0F + 100.0F);
    object_angle[slot] = 0;
    object_kind[slot] = 1;
    surface_spawn_x(slot);
}

// On a planet ships rise from near the horizon, anywhere in x 110..210.
void Game::surface_spawn_x(int slot) {
    if (!on_planet()) return;
    const float r1 = clock.random_unit();
    const float r2 = clock.random_unit();
    object_x[slot] = round_even(r1 * 50.0F - r2 * 50.0F + 160.0F);
}

}  // namespace kestravon::game
