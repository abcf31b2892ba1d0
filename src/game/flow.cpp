// The game flow: program start, the title pass that begins every game, the
// entry into a level, and the two text routines of the graphics screen that
// the whole game uses (the header line and the centred print).
#include <algorithm>
#include <cmath>

#include "game/game.h"

namespace kestravon::game {

namespace {

// Clears the top strip (header and messages) and the bottom strip (fuel
// gauge and score) across the whole screen.
void clear_strips(present::Screen& screen) {
    screen.set_viewport(0, 0, 319, 199);
    screen.fill_box(0, 0, 320, 13, 0);
    screen.fill_box(0, 188, 320, 200, 0);
}

}  // namespace

Entry Game::program_start() {
    clock.seed_random(clock.seconds_since_midnight());
    joystick_setup();
    screen.enter_graphics_mode();
    screen.clear_screen();
    title_seen = 0;
    build_enemy_shapes();
    erase_shape = ship_erase_shape;
    draw_shape = ship_shape;
    title_logo();
    build_digit_shapes(0, 1);
    sound.play_music("MB");
    build_digit_shapes(2, 9);
    return Entry::game_start;
}

Entry Game::game_start() {
    clear_strips(screen);
    title_line();  // still shows the level the last game ended on
    flight_mode = space_mode;
    level = 1;
    draw_title_frame();
    sound.play_music("MF");
    if (title_seen == 0) {
        show_version_and_credit();
        title_seen = 1;
        show_credits();
        play_title_tune();
    }
    screen.fill_box(19, 19, 291, 181, 0);
    screen.locate_text(25, 1);
    screen.print_text(std::string(39, ' '), false);
    screen.locate_text(25, 1);
    if (score != 0) {
        message_text = "Last Score was" + number_text(score) + "0";
        score = 0;
        print_centred();
    }
    briefing_and_level_choice();
    screen.fill_box(19, 19, 291, 181, 0);
    screen.draw_box(19, 19, 291, 181, 11);
    return Entry::level_entry;
}

Entry Game::level_entry() {
    // The level before may have left the play viewport in force; the strips
    // are cleared over the whole screen width.
    clear_strips(screen);
    sound.play_music("MB");
    title_line();
    return level_set_up();
}

void Game::title_line() {
    screen.set_text_colour(12);
    screen.set_viewport(0, 0, 319, 199);
    screen.fill_box(0, 0, 320, 13, 0);
    message_text = " KESTRAVON";
    screen.locate_text(1);
    print_centred();
    if (level != 0) {
        screen.set_text_colour(6);
        screen.locate_text(1, 37);
        screen.print_formatted("###", {level});
    }
}

void Game::print_centred() {
    const double length = static_cast<double>(message_text.size());
    // The game's texts all fit the 40 columns; a longer one starts in column 1.
    const int column = static_cast<int>(std::max(1.0, std::nearbyint(20.0 - length / 2.0)));
    screen.locate_text(std::nullopt, column);
    screen.print_text(message_text, false);
}

}  // namespace kestravon::game
