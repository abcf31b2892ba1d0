#include "game/game.h"

#include <cmath>

namespace kestravon::game {

Int round_even(double value) { return static_cast<Int>(std::nearbyint(value)); }

std::string number_text(int value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' ');
    return text;
}

Game::Game(present::Machine& m)
    : machine(m), screen(m.screen), sound(m.sound), input(m.input), clock(m.clock) {}

void Game::run() {
    Entry entry = Entry::program_start;
    while (entry != Entry::exit) entry = run_entry(entry);
}

namespace {

// The names under which the entries are reported to traces and scripts.
const char* entry_name(Entry entry) {
    switch (entry) {
        case Entry::game_start: return "game_start";
        case Entry::level_entry: return "level_entry";
        case Entry::leave_planet: return "leave_planet";
        case Entry::planet_destruction: return "planet_destruction";
        case Entry::destruction_result: return "destruction_result";
        case Entry::level_completed: return "level_completed";
        case Entry::next_level_transition: return "next_level_transition";
        case Entry::ship_lost: return "ship_lost";
        case Entry::game_over_fade: return "game_over_fade";
        case Entry::program_start:
        case Entry::flight_frame:
        case Entry::exit: break;
    }
    return nullptr;
}

}  // namespace

void Game::waypoint(std::string_view name) {
    machine.observer->waypoint(name, present::GameSnapshot{level, flight_mode, score, fuel});
}

Entry Game::run_entry(Entry entry) {
    if (const char* name = entry_name(entry)) waypoint(name);
    switch (entry) {
        case Entry::program_start: return program_start();
        case Entry::game_start: return game_start();
        case Entry::level_entry: return level_entry();
        case Entry::flight_frame: return flight_frame();
        case Entry::leave_planet: return leave_planet();
        case Entry::planet_destruction: return planet_destruction();
        case Entry::destruction_result: return destruction_result();
        case Entry::level_completed: return level_completed();
        case Entry::next_level_transition: return next_level_transition();
        case Entry::ship_lost: return ship_lost();
        case Entry::game_over_fade: return game_over_fade();
        case Entry::exit: break;
    }
    return Entry::exit;
}

}  // namespace kestravon::game
