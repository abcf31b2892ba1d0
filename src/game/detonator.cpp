// The planet detonator: its release with [X], and the leaving of a planet, in
// which the planet shrinks away behind the ship over still stars. The
// countdown's value at the moment of leaving decides what follows.
#include "game/game.h"

namespace kestravon::game {

namespace {

constexpr Int countdown_start = 400;
constexpr Int last_safe_frames = 50;  // leaving within them destroys the planet
constexpr int still_star_count = 20;

}  // namespace

void Game::release_detonator() {
    detonator_timer = countdown_start;
    detonator_released = 1;
    sound.play_tone(2000, 1);
    screen.set_text_colour(4);
    screen.locate_text(1);
    message_text = "* PLANET DETONATOR IS RELEASED *";
    print_centred();
    for (int frequency = 1000; frequency >= 100; frequency -= 10) sound.play_tone(frequency, 0.1F);
    title_line();  // clears the message
}

Entry Game::leave_planet() {
    scatter_still_stars();
    clear_play_area();
    planet_radius = 75;
    const bool detonation = detonator_released == 1 && detonator_timer == 0;
    do {
        if (detonation) announce_detonation();
        plot_still_stars();
        sound.play_tone(200 - planet_radius, 0.5F);
        screen.draw_circle(160, 100, planet_radius + 1, 0);
        screen.draw_circle(160, 100, planet_radius, 6);
        --planet_radius;
    } while (planet_radius > 1);

    if (detonator_timer == no_detonator) return leave_with_message("* No Detonator Was On Planet *");
    if (detonator_timer > last_safe_frames) return leave_with_message("* Detonator Was Deactivated * ");
    set_play_viewport();
    return Entry::planet_destruction;
}

// The countdown ran out with the ship on the planet: the word stands for two
// clock seconds and the planet is drawn at once at its smallest.
void Game::announce_detonation() {
    planet_radius = 2;
    screen.set_text_colour(12);
    screen.locate_text(13);
    message_text = "DETONATION";
    print_centred();
    sound.play_tone(50, 10);
    seconds_to_wait = 2;
    wait_seconds();
    screen.locate_text(13, 15);
    screen.print_text("          ", false);
}

// The outcome on the top row, then the level completion without the planet
// bonus. (Under the play viewport the strip fill clips away and the text
// simply overwrites the header's cells.)
Entry Game::leave_with_message(std::string_view text) {
    screen.set_text_colour(10);
    screen.fill_box(0, 0, 320, 13, 0);
    screen.locate_text(1, 1);
    message_text = text;
    print_centred();
    return Entry::level_completed;
}

void Game::scatter_still_stars() {
    for (int i = 1; i <= still_star_count; ++i) {
        star_x[i] = round_even(clock.random_unit() * 260.0F + 25.0F);
        star_y[i] = round_even(clock.random_unit() * 150.0F + 25.0F);
    }
}

void Game::plot_still_stars() {
    for (int i = 1; i <= still_star_count; ++i) plot_star(i);
}

}  // namespace kestravon::game
