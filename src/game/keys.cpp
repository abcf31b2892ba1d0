// The keys of a flight frame, tested in a fixed order, each under its own
// condition, and the fuel overflow that an emergency refill can cause.
#include <string_view>

#include "game/game.h"

namespace kestravon::game {

namespace {

constexpr std::string_view esc = "\x1b";
constexpr std::string_view enter = "\r";
constexpr std::string_view ctrl_e = "\x05";
constexpr std::string_view ctrl_q = "\x11";
constexpr std::string_view ctrl_w = "\x17";

}  // namespace

Entry Game::act_on_key() {
    // Keys are single characters; a two-character code matches nothing.
    const auto is = [this](std::string_view keys) {
        return key_text.size() == 1 && keys.find(key_text[0]) != std::string_view::npos;
    };

    if (is(esc)) return Entry::game_start;  // score kept for the title
    if (is("Xx") && on_planet() && detonator_timer == no_detonator) {
        release_detonator();
    } else if (is("Ee") && emergency_fuel > 0) {
        sound.play_tone(1500, 2);
        fuel = static_cast<Int>(fuel + emergency_fuel);
        emergency_fuel = 0;
        if (fuel > full_tank) return fuel_overflow();
    } else if (is(enter) && on_planet()) {
        return Entry::leave_planet;
    } else if (is(ctrl_q) && !on_planet() && planet_radius < 50) {
        clear_play_area();
        planet_radius = 50;  // the approach jumps ahead
    } else if (is(ctrl_w)) {
        fuel = 10;
    } else if (is(ctrl_e) && on_planet() && detonator_timer != no_detonator) {
        detonator_timer = 60;
    }
    return Entry::flight_frame;
}

Entry Game::fuel_overflow() {
    for (int beep = 0; beep < 3; ++beep) {
        sound.play_tone(500, 5);
        sound.play_tone(32767, 5);  // above hearing: a pause
    }
    // The play viewport is in force, so this clears nothing; the message
    // overwrites the header's text cells.
    screen.fill_box(0, 0, 320, 13, 0);
    screen.set_text_colour(10);
    screen.locate_text(1);
    message_text = "* CAUTION!  Fuel Overflow *";
    print_centred();
    return Entry::ship_lost;
}

}  // namespace kestravon::game
