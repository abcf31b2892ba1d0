/*
 * Drives the whole game as a state machine. The run loop hands the current entry to a dispatcher,
 * which reports it to the observer if it has a waypoint, calls the matching step and gets back the
 * entry to go to next. Steps return their successor instead of calling it, so the call stack does
 * not grow from frame to frame or game to game. Two helpers for rounding and number text serve the
 * other steps.
 */
#include "game/game.h"

#include <cmath>
#include <optional>

namespace kestravon::game {

// In the default rounding mode ties go to the even neighbour: 9.5 gives 10, but 8.5 gives 8. The
// result must fit in Int.
Int round_even(double value) { return static_cast<Int>(std::nearbyint(value)); }

// A non-negative number gets a leading blank in the sign's place, so callers join it directly:
// "Level" and 3 make "Level 3".
std::string number_text(int value) {
    std::string text = std::to_string(value);
    if (value >= 0) text.insert(text.begin(), ' ');
    return text;
}

Game::Game(present::Machine& m) : machine(m), screen(m.screen), sound(m.sound), input(m.input), clock(m.clock) {}

present::GameSnapshot Game::snapshot() const { return {level, flight_mode, score, fuel}; }

void Game::run() {
    Entry entry = Entry::program_start;
    while (entry != Entry::exit) entry = run_entry(entry);
}

namespace {

// The waypoints under which the entries are reported to traces and scripts.
std::optional<present::Waypoint> entry_waypoint(Entry entry) {
    using present::Waypoint;
    switch (entry) {
        case Entry::game_start: return Waypoint::game_start;
        case Entry::level_entry: return Waypoint::level_entry;
        case Entry::leave_planet: return Waypoint::leave_planet;
        case Entry::planet_destruction: return Waypoint::planet_destruction;
        case Entry::destruction_result: return Waypoint::destruction_result;
        case Entry::level_completed: return Waypoint::level_completed;
        case Entry::next_level_transition: return Waypoint::next_level_transition;
        case Entry::ship_lost: return Waypoint::ship_lost;
        case Entry::game_over_fade: return Waypoint::game_over_fade;
        case Entry::program_start:
        case Entry::flight_frame:
        case Entry::exit: break;
    }
    // Flight frames end up here, as they report themselves through frame_begin and frame_end.
    return std::nullopt;
}

}  // namespace

void Game::waypoint(present::Waypoint reached) {
    machine.observer().waypoint(present::waypoint_name(reached), snapshot());
}

Entry Game::run_entry(Entry entry) {
    // Reported before the step runs, so the snapshot for level_completed still holds the score
    // without the hit bonus.
    if (const auto reached = entry_waypoint(entry)) waypoint(*reached);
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
