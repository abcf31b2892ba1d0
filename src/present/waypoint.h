#pragma once
// The places in the program that the game reports by name: the entries of the
// game flow and the waits for the player. Traces, input scripts and --shot
// name them by the words of waypoint_name().
#include <optional>
#include <string_view>

namespace kestravon::present {

// In alphabetical order, as a reader looks a name up.
enum class Waypoint {
    calibration_step,
    closing_page_1,
    closing_page_2,
    destruction_result,
    game_over_fade,
    game_start,
    joystick_question,
    leave_planet,
    level_completed,
    level_entry,
    level_question,
    logo_wait,
    next_level_transition,
    planet_destruction,
    redo_question,
    ship_lost,
};
constexpr Waypoint last_waypoint = Waypoint::ship_lost;

std::string_view waypoint_name(Waypoint waypoint);
// The waypoint of a name; none for a name the game never reports.
std::optional<Waypoint> waypoint_named(std::string_view name);

}  // namespace kestravon::present
