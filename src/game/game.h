#pragma once
// The game: one object that holds every variable of the game under its own
// name, and the routines that work on them. Entries of the game flow never
// return to their caller: each returns the entry to run next, and run() loops
// over them. Routines that do return are ordinary member functions.
//
// The routines are spread over the files of game/ and screens/, one concern
// per file; each file's section below lists what it owns.
#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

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

class Game {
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
    // Game state: every variable of the game (all start at 0 / empty).
    // ---------------------------------------------------------------------
    // Game and score
    Int title_seen = 0;
    Int level = 0;
    Int flight_mode = 0;
    Int score = 0;
    Int score_shown = 0;
    Int hit_bonus = 0;
    // Ship, cursor and fuel
    Int cursor_x = 0, cursor_y = 0;
    Int fuel = 0;
    Int emergency_fuel = 0;
    Int fuel_period = 0;
    Int fuel_frame_count = 0;
    Int fuel_shown = 0;
    // Planet detonator
    Int detonator_timer = 0;
    Int detonator_released = 0;
    Int timer_shown = 0;
    // Planet approach and leaving
    Int planet_radius = 0;
    Int approach_state = 0;
    Int approach_stage = 0;
    Int approach_frame_count = 0;
    // Enemy objects, slots 1..slot_count (index 0 unused)
    Int first_object_slot = 0;
    std::array<Int, slot_count + 1> object_size{};
    std::array<Int, slot_count + 1> object_kind{};
    std::array<Int, slot_count + 1> object_x{};
    std::array<Int, slot_count + 1> object_y{};
    std::array<Int, slot_count + 1> object_grow_count{};
    std::array<Int, slot_count + 1> object_angle{};
    Int object_grow_period = 0;
    Int object_spin_step = 0;
    Int launch_tone = 0;
    bool stepping_ship = false;
    // Star field, entries 1..50 (index 0 unused)
    std::array<Int, 51> star_x{}, star_y{}, star_dx{}, star_dy{}, star_colour{};
    Int star_speed = 0;
    // Input and calibration
    Int stick_left_x = 0, stick_up_y = 0;
    Int stick_right_x = 0, stick_down_y = 0;
    Int stick_centre_x = 0, stick_centre_y = 0;
    Int stick_sample = 0;
    Int stick_x = 0, stick_y = 0;
    Int stick_moved = 0;
    Int fire_buttons = 0;
    std::string key_text;
    // Drawing strings built at start-up
    std::array<std::string, 10> digit_shape;
    std::string ship_shape, ship_erase_shape, burst_shape, burst_erase_shape;
    std::string erase_shape, draw_shape;
    // Shared scratch
    std::string message_text;
    Int loop_i = 0, loop_j = 0;
    Int temp_k = 0;
    Int temp_colour = 0;
    Int draw_colour = 0;
    Int marker_scale = 0;
    Int seconds_to_wait = 0;
    Int text_row = 0;
    std::string clock_text;
    // Flight frames of the current level, counted from 1 (for traces)
    int frame_number = 0;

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
    std::string timer_text, score_text;

    // ---------------------------------------------------------------------
    // Combat (game/shots.cpp, game/objects.cpp, game/approach.cpp)
    // ---------------------------------------------------------------------
    void draw_shot();
    void check_shot_hit();
    void build_enemy_shapes();
    Entry object_step();
    void surface_spawn_x();
    Entry approach_step();
    Int hit_slot = 0, hit_distance = 0, hit_object = 0;
    void draw_beams(int colour);
    void ship_hit_bolts();
    void random_clicks(int count);
    void draw_object(int slot, const std::string& shape);
    // The object routines below work on slot loop_i.
    void step_object();
    void turn_and_move_object();
    void missile_impact();
    void launch_missile();
    void spawn_ship();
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
    Int typing_column = 0, typing_length = 0;
    float typing_delay = 0;
    Int seconds_counted = 0;
    Int delay_count = 0;
    Int sweep_y = 0;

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
    Int burst_x = 0, burst_y = 0, burst_rings = 0, spark_angle = 0;
    Int noise_range = 0;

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
    Int crash_mountain_x = 0, crash_flash_count = 0;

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
    void draw_logo_outline(int x, int y);
    void draw_logo_stars();
    std::array<Int, 21> logo_star_x{}, logo_star_y{}, logo_star_colour{};
    Int logo_scale = 0;
    void draw_title_frame();         // screens/title_sequence.cpp
    void show_version_and_credit();  // the version line (row 22) and credit line (row 25)
    void show_credits();
    void play_title_tune();
    void briefing_and_level_choice();   // screens/briefing.cpp
    [[noreturn]] void closing_pages();  // screens/closing_pages.cpp
    [[noreturn]] void wait_for_closing_enter();
    Int announcement_timer = 0;
    Int text_column = 0;   // column saved after the ENTER prompt
    std::string page_key;  // the keys read on the first closing page

protected:
    present::Machine& machine;
    present::Screen& screen;
    present::Sound& sound;
    present::Input& input;
    present::RandomClock& clock;
};

}  // namespace kestravon::game
