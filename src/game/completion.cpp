// The closing sequence of every level: typed messages, the level bonus, a
// short fanfare, a pause, and the sweep of lines that carries the game to the
// next level, always of the other kind. Also the typewriter print and the
// two pauses it uses.
#include "game/game.h"

namespace kestravon::game {

Entry Game::destruction_result() {
    screen.set_text_colour(14);
    screen.locate_text(6, 1);
    message_text = "Destruction of Planet";
    type_message();
    screen.locate_text(7, 1);
    message_text = "Bonus 1000 points";
    type_message();
    add_score(100);
    screen.set_viewport(0, 0, 319, 199);
    draw_score_digits();
    return Entry::level_completed;
}

Entry Game::level_completed() {
    screen.set_text_colour(11);
    screen.locate_text(11, 1);
    // At a high level the product may not fit in 16 bits: it is held at
    // the largest value instead of turning negative.
    hit_bonus = saturate(level * hit_bonus);
    message_text = "Level" + number_text(level) + " Completed";
    type_message();
    screen.locate_text(12, 1);
    message_text = hit_bonus == 0 ? std::string("No Bonus Points") : "Bonus" + number_text(hit_bonus) + "0 Points";
    type_message();
    // type_message left the music in the background: the fanfare plays on.
    sound.play_music("P4L16T160O0AB>C<AB>C>AB>C<AB>C>C4");
    screen.set_viewport(0, 0, 319, 199);
    add_score(hit_bonus);
    hit_bonus = 0;
    draw_score_digits();
    seconds_to_wait = 3;
    wait_seconds();
    return Entry::next_level_transition;
}

// One line runs down from the top while another runs up from the bottom,
// both clipped to the play viewport. Each tone is cut off at once by the
// zero-length one after it, so the sweep sounds as clicks of rising pitch.
void Game::line_sweep(int top_colour, int bottom_colour) {
    for (int sweep_y = 20; sweep_y <= 180; sweep_y += 2) {
        sound.play_tone(2 * sweep_y, 0.75F);
        sound.play_tone(2 * sweep_y, 0);
        screen.draw_line(20, sweep_y, 290, sweep_y, top_colour);
        screen.draw_line(20, 199 - sweep_y, 290, 199 - sweep_y, bottom_colour);
    }
}

Entry Game::next_level_transition() {
    set_play_viewport();
    sound.play_music("MF");
    line_sweep(15, 13);
    short_delay();
    line_sweep(0, 0);
    ++level;
    flight_mode = static_cast<Int>(-flight_mode);
    short_delay();
    return Entry::level_entry;
}

void Game::type_message() {
    typing_length = static_cast<Int>(message_text.size());
    typing_column = round_even(20 - typing_length / 2.0);
    for (int i = 1; i <= typing_length; ++i) {
        screen.locate_text(std::nullopt, typing_column + i - 1);
        screen.print_text(message_text.substr(static_cast<std::size_t>(i - 1), 1), false);
        screen.print_text("-", false);
        sound.play_music("MFL16T200C");
        // A short pause after each letter: 100 empty counts.
        for (typing_delay = 1; typing_delay <= 100; ++typing_delay) machine.busy_count();
    }
    screen.locate_text(std::nullopt, typing_column + typing_length);
    screen.print_text(" ", false);
    sound.play_music("MB");
}

// Ends at the seconds_to_wait-th change of the time-of-day text, between
// seconds_to_wait - 1 and seconds_to_wait seconds from now. Every reading of
// the clock takes machine time, so the wait makes progress.
void Game::wait_seconds() {
    clock_text = clock.time_of_day_text();
    seconds_counted = 0;
    do {
        clock_text = clock.next_time_of_day_text(clock_text);
        ++seconds_counted;
    } while (seconds_counted < seconds_to_wait);
}

// 8000 empty counts, about a quarter of a second: long enough for a button
// pressed during the calibration to be let go.
void Game::short_delay() {
    for (int delay_count = 1; delay_count <= 8000; ++delay_count) machine.busy_count();
}

}  // namespace kestravon::game
