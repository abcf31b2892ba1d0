/*
 * Translates waypoints to their names and back. The switch holds the names, and the reverse lookup
 * compares against its results, so both directions agree.
 */
#include "present/waypoint.h"

namespace kestravon::present {

std::string_view waypoint_name(Waypoint waypoint) {
    switch (waypoint) {
        case Waypoint::calibration_step: return "calibration_step";
        case Waypoint::closing_page_1: return "closing_page_1";
        case Waypoint::closing_page_2: return "closing_page_2";
        case Waypoint::destruction_result: return "destruction_result";
        case Waypoint::game_over_fade: return "game_over_fade";
        case Waypoint::game_start: return "game_start";
        case Waypoint::joystick_question: return "joystick_question";
        case Waypoint::leave_planet: return "leave_planet";
        case Waypoint::level_completed: return "level_completed";
        case Waypoint::level_entry: return "level_entry";
        case Waypoint::level_question: return "level_question";
        case Waypoint::logo_wait: return "logo_wait";
        case Waypoint::next_level_transition: return "next_level_transition";
        case Waypoint::planet_destruction: return "planet_destruction";
        case Waypoint::redo_question: return "redo_question";
        case Waypoint::ship_lost: return "ship_lost";
    }
    // Reached only by a value that is no enumerator; its name is empty.
    return {};
}

std::optional<Waypoint> waypoint_named(std::string_view name) {
    // Relies on the enumerators running from 0 to last_waypoint without gaps. One added after
    // ship_lost is not found by name until last_waypoint is moved to it.
    for (int i = 0; i <= static_cast<int>(last_waypoint); ++i) {
        const auto waypoint = static_cast<Waypoint>(i);
        if (waypoint_name(waypoint) == name) return waypoint;
    }
    return std::nullopt;
}

}  // namespace kestravon::present
