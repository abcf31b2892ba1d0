#pragma once
// The game: the routines that work on the game's variables, which it holds as
// a GameState (game_state.h). Entries of the game flow never return to their
// caller: each returns the entry to run next, and run() loops over them.
// Routines that do return are ordinary member functions.
//
// The routines are spread over the files of game/ and screens/, one concern
// per file; each file's section below lists what it owns.
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/rules.h"
#include "present/machine.h"
#include "present/waypoint.h"

namespace kestravon::game {

enum class Entry {
    program_start,
    game_start,
    level_entry,
    flight_frame,
    leave_planet,
    planet_destruction,
    destruction_result,
    level_completed,
    next_level_transition,
    ship_lost,
    game_over_fade,
    exit,
};

// Rounds a real to the nearest integer, an exact half to the even neighbour.
Int round_even(double value);
// The decimal text of a number as the game writes it: a leading blank for a
// value of 0 or more, a minus sign for a negative one.
std::string number_text(int value);
// Clamps a value to the range of Int: for sums and products that may not fit.
inline Int saturate(int value) {
    return static_cast<Int>(std::clamp<int>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
}

class Game : public GameState {
public:
    explicit Game(present::Machine& machine);

    // Runs the program from its start until it ends (by throwing ProgramEnd).
    void run();
    Entry run_entry(Entry entry);

    bool on_planet() const { return flight_mode == planet_mode; }
    // The values reported with every waypoint and frame.
    present::GameSnapshot snapshot() const;
    // The play viewport put in force, and the play area cleared under it.
    void set_play_viewport();
    void clear_play_area();

    // ---------------------------------------------------------------------
    // Game flow (game/flow.cpp)
    // ---------------------------------------------------------------------
    Entry program_start();
    Entry game_start();
    Entry level_entry();
    void title_line();
    void print_centred();
    // Reports an entry or a wait for the player to the observer.
    void waypoint(present::Waypoint reached);

    // Level set-up and the play frame (game/level_set_up.cpp)
    Entry level_set_up();
    void redraw_play_frame();
    void launch_star(int i);

    // The flight frame (game/flight_frame.cpp), keys (game/keys.cpp),
    // cursor (game/cursor.cpp), end of frame and fuel (game/end_of_frame.cpp)
    Entry flight_frame();
    void draw_cursor();
    void erase_cursor();
    void plot_star(int i);
    void plot_mirrored_star(int i);
    void relaunch_star(int i);
    void draw_ground_marker(int i, int colour);
    // One star of the frame: erased, moved (relaunched at the edges), drawn.
    void move_star(int i);
    // On a planet: star i's ground line (stars 1-4) and marker (stars 1-2).
    void draw_ground_features(int i, int line_colour, int marker_colour);
    void stick_moved_test();
    void move_cursor();
    // Acts on key_text; returns Entry::flight_frame to carry on with the frame.
    Entry act_on_key();
    Entry fuel_overflow();
    Entry end_of_frame();
    void trace_frame();
    // Raises score by a number of tens. A sum beyond the 16-bit range takes
    // the 30000 wrap (score 0 and its tone) at once instead of overflowing.
    void add_score(int tens);
    // The detonator countdown of a planet frame (the end of end_of_frame).
    Entry count_down();

    // Status digits (game/status_digits.cpp)
    void build_digit_shapes(int first, int last);
    void draw_score_digits();
    void draw_timer_digits();
    // Draws a text of decimal digits with the glyphs, from (x,y) in a colour.
    void draw_digits(const std::string& digits, int x, int y, int colour);

    // ---------------------------------------------------------------------
    // Combat (game/shots.cpp, game/objects.cpp, game/approach.cpp)
    // ---------------------------------------------------------------------
    void draw_shot();
    void check_shot_hit();
    void build_enemy_shapes();
    Entry object_step();
    Entry approach_step();
    void draw_beams(int colour);
    void ship_hit_bolts();
    void random_clicks(int count);
    void draw_object(int slot, const std::string& shape);
    // One slot's part of object_step: the live object stepped, then the
    // chance of a new ship in the slot.
    void step_object(int slot);
    void turn_and_move_object(int slot);
    void missile_impact();
    // A missile from the ship in a slot.
    void launch_missile(int ship_slot);
    void spawn_ship(int slot);
    void surface_spawn_x(int slot);
    bool enemy_chance();
    void planet_reached();

    // Completion (game/completion.cpp)
    void line_sweep(int top_colour, int bottom_colour);
    Entry destruction_result();
    Entry level_completed();
    Entry next_level_transition();
    void type_message();
    void wait_seconds();
    void short_delay();

    // Detonator and leaving the planet (game/detonator.cpp)
    void release_detonator();
    Entry leave_planet();
    void announce_detonation();
    Entry leave_with_message(std::string_view text);
    // Stars 1..20 at random still places over the play area, and their plot.
    void scatter_still_stars();
    void plot_still_stars();

    // Planet destruction (game/destruction.cpp)
    void explosion_bursts(int spark_count, int spread_x, int spread_y);
    Entry planet_destruction();
    void explosion_burst();
    void explosion_spark(int spread_x, int spread_y);
    void destruction_flash_cycle();
    // 1000 noise tones whose band narrows from 100..1600 Hz to 100..601 Hz.
    void falling_rumble();
    // Attributes first..15 back to their own colours.
    void standard_palette(int first);

    // Ship loss and game over (game/ship_lost.cpp)
    Entry ship_lost();
    Entry game_over_fade();
    void crash_fly_by();
    void crash_flash_passes();
    // The ground line and the mountain at crash_mountain_x in a colour.
    void draw_crash_ground(int mountain_colour);
    void move_crash_mountain(int step);
    void scroll_crash_stars(int step);
    void wrap_star_left(int i);
    void fade_palette_out();

    // ---------------------------------------------------------------------
    // Front-end screens (screens/)
    // ---------------------------------------------------------------------
    void joystick_setup();  // screens/joystick_setup.cpp
    [[noreturn]] void refuse_without_joystick();
    void calibrate_stick();
    void calibration_step(int step);
    bool calibration_accepted();
    void title_logo();  // screens/title_logo.cpp
    void curtain_wipe();
    void falling_double_sweep();
    void draw_logo_outline(int x, int y, int colour);
    void draw_logo_stars();
    void draw_title_frame();         // screens/title_sequence.cpp
    void show_version_and_credit();  // the version line (row 22) and credit line (row 25)
    void show_credits();
    void play_title_tune();
    void briefing_and_level_choice();   // screens/briefing.cpp
    [[noreturn]] void closing_pages();  // screens/closing_pages.cpp
    [[noreturn]] void wait_for_closing_enter();

protected:
    present::Machine& machine;
    present::Screen& screen;
    present::Sound& sound;
    present::Input& input;
    present::RandomClock& clock;
};

}  // namespace kestravon::game
