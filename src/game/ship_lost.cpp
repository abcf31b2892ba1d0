// The loss of the ship and the end of a game: the crash scene (the ship in
// side view while the scenery scrolls past, its explosion, the flash passes
// that ENTER cuts short, a falling rumble) and the fade back to the title.
#include <string_view>

#include "game/game.h"

namespace kestravon::game {

namespace {

// The player's ship in side view, nose to the right, drawn from (140,100);
// it ends with the pen at (134,105), where the exhaust flame starts.
constexpr std::string_view player_ship_shape = "S4A0M+10,+3D2R20D1M-20,+2D3R6M-10,+1L5H2U2H2U5R3U1C0LBM-5,+5";
constexpr std::string_view exhaust_shape = "C4M-8,+2M+9,+1";
// A peak 30 pixels wide and 15 high from its left foot.
constexpr std::string_view mountain_shape = "S4A0M+15,-15M+15,+15";

constexpr int ground_y = 173;
constexpr int scrolled_star_count = 20;
constexpr Int fly_by_end_x = 160;
constexpr Int last_flash_pass = 19;
constexpr std::string_view enter = "\r";

// Every poll takes machine time, so the queue drains.
void wait_for_quiet_queue(present::Sound& sound) {
    while (sound.music_queue_length() != 0) continue;
}

// 20 clicks of random pitch between 100 and 599 Hz.
void crash_clicks(present::Sound& sound, present::RandomClock& clock) {
    for (int click = 0; click < 20; ++click) {
        sound.play_tone(round_even(clock.random_unit() * 500.0F + 100.0F), 0.05F);
    }
}

}  // namespace

Entry Game::ship_lost() {
    wait_for_quiet_queue(sound);
    sound.play_music("MF");
    sound.play_tone(50, 15);
    redraw_play_frame();
    sound.play_music("MB");
    title_line();
    screen.set_viewport(0, 0, 319, 199);
    draw_score_digits();
    screen.set_point(140, 100, 10);
    screen.run_drawing_string(player_ship_shape);
    screen.run_drawing_string(exhaust_shape);
    crash_mountain_x = 166;
    scatter_still_stars();  // drawn by the first scroll
    crash_fly_by();
    // The play viewport also resets the drawing scale and angle.
    set_play_viewport();
    explosion_bursts(20, 45, 25);
    crash_flash_passes();
    falling_rumble();
    return Entry::game_over_fade;
}

// Four passes (crash_mountain_x 164, 162, 160, 158); the exhaust flickers and
// stays light magenta.
void Game::crash_fly_by() {
    for (;;) {
        if (on_planet()) {
            move_crash_mountain(2);
            scroll_crash_stars(5);
        } else {
            scroll_crash_stars(5);
            crash_mountain_x = static_cast<Int>(crash_mountain_x - 2);
        }
        if (crash_mountain_x < fly_by_end_x) return;
        screen.set_palette(4, 12);
        screen.set_palette(4, 14);
        screen.set_palette(4, 13);
        sound.play_tone(10 * crash_mountain_x, 0.1F);
    }
}

// At most 19 passes of white, grey and black backgrounds with swapped
// yellow and light red; ENTER ends them at the end of a pass.
void Game::crash_flash_passes() {
    for (crash_flash_count = 1; crash_flash_count <= last_flash_pass; ++crash_flash_count) {
        screen.set_palette(0, 15);
        if (on_planet()) move_crash_mountain(5);
        scroll_crash_stars(6);
        crash_clicks(sound, clock);
        screen.set_palette(14, 14);
        screen.set_palette(12, 12);
        screen.set_palette(0, 7);
        crash_clicks(sound, clock);
        screen.set_palette(14, 12);
        screen.set_palette(12, 14);
        screen.set_palette(0, 8);
        crash_clicks(sound, clock);
        screen.set_palette(14, 4);
        screen.set_palette(12, 15);
        screen.set_palette(0, 0);
        key_text = input.poll_key();
        if (key_text == enter) return;
    }
}

void Game::draw_crash_ground(int mountain_colour) {
    screen.draw_line(play_area.left, ground_y, play_area.right, ground_y, 6);
    screen.set_point(crash_mountain_x, ground_y, mountain_colour);
    screen.run_drawing_string(mountain_shape);
}

// The mountain erased, moved left and drawn again in yellow.
void Game::move_crash_mountain(int step) {
    draw_crash_ground(0);
    crash_mountain_x = static_cast<Int>(crash_mountain_x - step);
    draw_crash_ground(14);
}

void Game::scroll_crash_stars(int step) {
    for (int i = 1; i <= scrolled_star_count; ++i) {
        screen.set_point(star_x[i], star_y[i], 0);
        star_x[i] = static_cast<Int>(star_x[i] - step);
        wrap_star_left(i);
        plot_star(i);
    }
}

void Game::wrap_star_left(int i) {
    if (star_x[i] < play_area.left) star_x[i] = 280;
}

Entry Game::game_over_fade() {
    wait_for_quiet_queue(sound);
    sound.play_music("MF");
    fade_palette_out();
    screen.set_viewport(0, 0, 319, 199);
    screen.clear_screen();
    standard_palette(1);       // attribute 0 is at colour 0 on every way in
    return Entry::game_start;  // score kept for the last-score line
}

// Attributes 1..15 to white, light grey, dark grey and black in turn.
void Game::fade_palette_out() {
    for (const int colour : {15, 7, 8, 0}) {
        for (int attribute = 1; attribute <= 15; ++attribute) screen.set_palette(attribute, colour);
    }
}

}  // namespace kestravon::game
