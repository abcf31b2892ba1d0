#pragma once
// Every variable of the game, under its own name, in one place. All of them
// live for the whole run and start at 0 or empty; level_set_up gives a level
// its fresh values, the rest carry over from level to level and from game to
// game. Game holds them and adds the routines that work on them.
//
// Counters that a single loop steps and nothing reads after it are locals of
// their routine, not state.
#include <array>
#include <string>

#include "game/rules.h"

namespace kestravon::game {

struct GameState {
    // ---------------------------------------------------------------------
    // Game and score
    // ---------------------------------------------------------------------
    Int title_seen = 0;   // 1 after the first title pass
    Int level = 0;        // 1 upwards; 0 only before the first game
    Int flight_mode = 0;  // space_mode or planet_mode
    Int score = 0;        // in tens, shown with a trailing 0
    Int score_shown = 0;  // the score last drawn; -1 forces a redraw
    Int hit_bonus = 0;    // tens earned by hits on this level

    // ---------------------------------------------------------------------
    // Ship, cursor and fuel
    // ---------------------------------------------------------------------
    Int cursor_x = 0, cursor_y = 0;  // centre of the cursor cross
    Int fuel = 0;                    // the gauge reaches from x 0 to x fuel
    Int emergency_fuel = 0;          // added by [E]; 0 once used
    Int fuel_period = 0;             // frames per fuel unit
    Int fuel_frame_count = 0;        // frames since the last unit burned
    Int fuel_shown = 0;              // the fuel last drawn; -1 forces a redraw

    // ---------------------------------------------------------------------
    // Planet detonator
    // ---------------------------------------------------------------------
    Int detonator_timer = 0;     // no_detonator, else frames left
    Int detonator_released = 0;  // 1 once [X] released it on this planet
    Int timer_shown = 0;         // the countdown last drawn

    // ---------------------------------------------------------------------
    // Planet approach and leaving
    // ---------------------------------------------------------------------
    Int planet_radius = 0;
    Int approach_state = 0;  // 0 normal, 2 planet reached (no new ships)
    Int approach_stage = 0;  // 0, then 2 at radius 56, then 1 at radius 61
    Int approach_frame_count = 0;

    // ---------------------------------------------------------------------
    // Enemy objects, slots 1..slot_count (index 0 unused)
    // ---------------------------------------------------------------------
    Int first_object_slot = 0;                      // the lowest slot in play
    std::array<Int, slot_count + 1> object_size{};  // drawing scale; 0 = slot empty
    std::array<Int, slot_count + 1> object_kind{};  // 1 ship, -1 missile
    std::array<Int, slot_count + 1> object_x{};
    std::array<Int, slot_count + 1> object_y{};
    std::array<Int, slot_count + 1> object_grow_count{};  // frames since it last grew
    std::array<Int, slot_count + 1> object_angle{};       // degrees

    // ---------------------------------------------------------------------
    // Star field, entries 1..50 (index 0 unused)
    // ---------------------------------------------------------------------
    std::array<Int, 51> star_x{}, star_y{}, star_dx{}, star_dy{}, star_colour{};
    Int star_speed = 0;  // range of the random steps

    // ---------------------------------------------------------------------
    // Input and calibration
    // ---------------------------------------------------------------------
    Int stick_left_x = 0, stick_up_y = 0;        // the stick up and left
    Int stick_right_x = 0, stick_down_y = 0;     // the stick down and right
    Int stick_centre_x = 0, stick_centre_y = 0;  // the stick centred
    Int stick_sample = 0;                        // first x reading of a frame
    Int stick_x = 0, stick_y = 0;                // this frame's readings
    Int stick_moved = 0;                         // 1 when the cursor may move
    Int fire_buttons = 0;                        // the two buttons' states summed
    std::string key_text;                        // the key read, empty if none

    // ---------------------------------------------------------------------
    // Drawing strings built at start-up
    // ---------------------------------------------------------------------
    std::array<std::string, 10> digit_shape;
    std::string ship_shape, ship_erase_shape, burst_shape, burst_erase_shape;
    std::string erase_shape, draw_shape;  // the pair in use for the object stepped

    // ---------------------------------------------------------------------
    // Shared scratch
    // ---------------------------------------------------------------------
    std::string message_text;  // handed to print_centred and type_message
    Int temp_colour = 0;
    Int draw_colour = 0;
    Int seconds_to_wait = 0;  // handed to wait_seconds

    // ---------------------------------------------------------------------
    // Working variables of the routines' own
    // ---------------------------------------------------------------------
    // Shots and hits
    Int hit_slot = 0, hit_distance = 0, hit_object = 0;
    // Enemy objects: the kind of the object being stepped
    Int object_grow_period = 0;
    Int object_spin_step = 0;
    bool stepping_ship = false;
    // Status digits: the texts last drawn
    std::string timer_text, score_text;
    // Planet destruction (and the calibration's readout)
    Int burst_x = 0, burst_y = 0, burst_rings = 0;
    // Level completion: the typewriter print and the pause in seconds
    Int typing_column = 0, typing_length = 0;
    float typing_delay = 0;
    Int seconds_counted = 0;
    std::string clock_text;  // the time of day last read (also the closing pages)
    // Ship loss
    Int crash_mountain_x = 0, crash_flash_count = 0;
    // Start-up and the closing pages: the text row of a readout or prompt
    Int text_row = 0;
    // Title logo
    std::array<Int, 21> logo_star_x{}, logo_star_y{}, logo_star_colour{};
    Int logo_scale = 0;
    // Closing pages
    Int announcement_timer = 0;
    Int text_column = 0;   // column saved after the ENTER prompt
    std::string page_key;  // the keys read on the first closing page

    // Flight frames of the current level, counted from 1 (for traces)
    int frame_number = 0;
};

}  // namespace kestravon::game
