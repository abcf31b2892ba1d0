// The end of a flight frame: fuel burn and gauge, the score with its wrap at
// 30000, the loss of the ship when the fuel is gone, and the detonator
// countdown on a planet.
#include <limits>

#include "game/game.h"

namespace kestravon::game {

namespace {

constexpr int score_wrap = 30000;

// The score starts again from 0, with a tone, once it reaches 30000.
void wrap_score(Int& score, present::Sound& sound) {
    score = 0;
    sound.play_tone(500, 10);
}

}  // namespace

void Game::add_score(int tens) {
    const int sum = score + tens;
    if (sum > std::numeric_limits<Int>::max()) {
        // The next frame would wrap any score of 30000 or more to 0; a sum
        // that 16 bits cannot hold takes that wrap now.
        wrap_score(score, sound);
    } else {
        score = saturate(sum);
    }
}

Entry Game::end_of_frame() {
    screen.set_viewport(0, 0, 319, 199);
    fuel_period = on_planet() ? 5 : 15;
    draw_colour = fuel > 75 ? 10 : 4;
    if (fuel != fuel_shown) {
        fuel_shown = fuel;
        screen.fill_box(0, 190, fuel, 195, draw_colour);
        screen.fill_box(209, 190, fuel + 1, 195, 0);  // the rest of the gauge
    }
    fuel_frame_count = static_cast<Int>(fuel_frame_count + 1);
    if (fuel_frame_count >= fuel_period) {
        fuel = static_cast<Int>(fuel - 1);
        fuel_frame_count = 0;
        add_score(1);  // ten points for every unit burned
    }
    if (score >= score_wrap) wrap_score(score, sound);
    if (score != score_shown) {
        draw_score_digits();
        score_shown = score;
    }

    Entry next = Entry::flight_frame;
    if (fuel < 0) {
        next = Entry::ship_lost;
    } else if (on_planet() && detonator_released != 0) {
        next = count_down();
    }
    trace_frame();
    return next;
}

Entry Game::count_down() {
    if (detonator_timer != timer_shown) {
        draw_timer_digits();
        timer_shown = detonator_timer;
        if (detonator_timer == 50 || detonator_timer == 25) sound.play_tone(2000, 3);
    }
    detonator_timer = static_cast<Int>(detonator_timer - 1);
    return detonator_timer > 0 ? Entry::flight_frame : Entry::leave_planet;
}

}  // namespace kestravon::game
