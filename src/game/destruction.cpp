// The planet going up: fiery bursts with spikes around the centre of the play
// area, coloured sparks, five cycles of palette flashing with noise and a long
// falling rumble. The bursts and sparks also serve the loss of the ship.
#include "game/game.h"
#include "present/draw_lang.h"

namespace kestravon::game {

namespace {

constexpr int burst_count = 10;
constexpr int spikes_per_burst = 5;
constexpr int flash_cycles = 5;

// centre - r1 * spread + r2 * spread, with r1 drawn before r2: a point within
// `spread` of the centre, nearer the centre more often.
float around(present::RandomClock& clock, float centre, int spread) {
    const float r1 = clock.random_unit();
    const float r2 = clock.random_unit();
    return centre - r1 * static_cast<float>(spread) + r2 * static_cast<float>(spread);
}

}  // namespace

void Game::explosion_bursts(int spark_count, int spread_x, int spread_y) {
    for (int burst = 1; burst <= burst_count; ++burst) explosion_burst();
    for (int spark = 1; spark <= spark_count; ++spark) explosion_spark(spread_x, spread_y);
}

// Rings growing out from a point near the centre, then five spikes, each out
// from the centre to a random point and back to near the centre.
void Game::explosion_burst() {
    burst_x = round_even(around(clock, 160.0F, 25));
    burst_y = round_even(around(clock, 100.0F, 25));
    draw_colour = clock.random_unit() * 10.0F > 5.0F ? 12 : 14;
    burst_rings = round_even(clock.random_unit() * 30.0F);
    for (int ring = 1; ring <= burst_rings; ring += 2) {
        sound.play_tone(100 - ring, 0.1F);
        screen.draw_circle(burst_x, burst_y, ring, draw_colour);
    }
    for (int spike = 0; spike < spikes_per_burst; ++spike) {
        const float x = clock.random_unit() * 320.0F;
        const float y = clock.random_unit() * 200.0F;
        screen.draw_line(160, 100, x, y, draw_colour);
        screen.draw_line(165, 105, draw_colour);
    }
}

// The missile's eight coloured rays, turned by a random angle, at a random
// point near the centre.
void Game::explosion_spark(int spread_x, int spread_y) {
    const Int spark_angle = round_even(clock.random_unit() * 350.0F);
    screen.run_drawing_string(present::value_reference("TA", spark_angle));
    const float x = around(clock, 160.0F, spread_x);
    const float y = around(clock, 100.0F, spread_y);
    screen.set_point(x, y, 14);
    screen.run_drawing_string(burst_shape);
    sound.play_tone(round_even(clock.random_unit() * 500.0F + 500.0F), 0.1F);
}

Entry Game::planet_destruction() {
    explosion_bursts(50, 80, 50);
    for (int cycle = 1; cycle <= flash_cycles; ++cycle) destruction_flash_cycle();
    falling_rumble();
    standard_palette(0);
    clear_play_area();
    plot_still_stars();
    // The countdown at 0 means the ship was still on the planet.
    return detonator_timer > 0 ? Entry::destruction_result : Entry::game_over_fade;
}

// Noise, then the background runs through the colours 15 down to 0 while
// random attributes 1..15 take random colours.
void Game::destruction_flash_cycle() {
    random_clicks(40);
    for (int background = 15; background >= 0; --background) {
        const Int attribute = round_even(clock.random_unit() * 14.0F + 1.0F);
        const Int colour = round_even(clock.random_unit() * 15.0F);
        screen.set_palette(attribute, colour);
        screen.set_palette(0, background);
        sound.play_tone(10 * background + 50, 0.1F);
    }
}

void Game::falling_rumble() {
    for (int noise_range = 1000; noise_range >= 1; --noise_range) {
        const float band = static_cast<float>(noise_range + 500);
        sound.play_tone(round_even(clock.random_unit() * band + 100.0F), 0.05F);
    }
}

void Game::standard_palette(int first) {
    for (int attribute = first; attribute <= 15; ++attribute) screen.set_palette(attribute, attribute);
}

}  // namespace kestravon::game
