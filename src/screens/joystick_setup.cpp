// Start-up on the text screen: asks for the joystick, ends the program when
// there is none, and measures the stick in three positions for the cursor
// steering of the flight frames.
#include <algorithm>
#include <array>
#include <string_view>

#include "game/game.h"

namespace kestravon::game {

namespace {

// One position of the calibration: the prompt (64 characters, so the readout
// always starts at column 65), the two readings it stores, and whether a
// 1000 Hz tone follows the 500 Hz one after the press (the last step).
struct CalibrationStep {
    std::string_view prompt;
    Int GameState::*x_reading;
    Int GameState::*y_reading;
    bool closing_tone;
};

constexpr std::array<CalibrationStep, 3> calibration_steps{{
    {"Please push the stick   up and  left and press the fire button. ", &GameState::stick_left_x,
     &GameState::stick_up_y, false},
    {"Please push the stick down and right and press the fire button. ", &GameState::stick_right_x,
     &GameState::stick_down_y, false},
    {"Please push the stick  to the center and press the fire button. ", &GameState::stick_centre_x,
     &GameState::stick_centre_y, true},
}};
static_assert(std::all_of(calibration_steps.begin(), calibration_steps.end(),
                          [](const CalibrationStep& step) { return step.prompt.size() == 64; }));

constexpr int readout_column = 65;

// The refusal: one sentence wrapped over the four lines after the first.
constexpr std::array<std::string_view, 5> refusal_lines{
    "Sorry, this version of `KESTRAVON' is for joystick users only.",
    "Keyboard and mouse versions for CGA and EGA displays are available",
    "by writing to The Vellmar Crew, 27 Lantern Row, Quennick Falls,",
    "QF 10101 -- for faster service, please enclose a formatted",
    "diskette with your letter.",
};

bool is_yes(std::string_view key) { return key == "y" || key == "Y"; }
bool is_no(std::string_view key) { return key == "n" || key == "N"; }

}  // namespace

void Game::joystick_setup() {
    screen.print_text("", true);
    screen.print_text("", true);
    screen.set_text_colour(7);
    screen.print_text("Do you have a joystick (Y or N)? ", false);
    screen.locate_text(std::nullopt, std::nullopt, 1);
    waypoint(present::Waypoint::joystick_question);
    for (;;) {
        key_text = input.poll_until_key();
        if (is_yes(key_text) || is_no(key_text)) break;
        sound.play_tone(500, 1);
    }
    // The answer keeps the case of the key: "Yes." or "yes.", "No." or "no.".
    screen.set_text_colour(10);
    screen.print_text(key_text, false);
    if (is_no(key_text)) {
        screen.print_text("o.", false);
        refuse_without_joystick();
    }
    screen.print_text("es.", false);
    do {
        calibrate_stick();
    } while (!calibration_accepted());
}

void Game::refuse_without_joystick() {
    screen.print_text("", true);
    screen.print_text("", true);
    sound.play_tone(1000, 2);
    screen.set_text_colour(12);
    for (const std::string_view line : refusal_lines) screen.print_text(line, true);
    screen.print_text("", true);
    screen.print_text("", true);
    machine.end_program();
}

void Game::calibrate_stick() {
    screen.print_text("", true);
    screen.print_text("", true);
    sound.play_tone(500, 1);
    for (int step = 0; step < static_cast<int>(calibration_steps.size()); ++step) calibration_step(step);
}

void Game::calibration_step(int step) {
    const CalibrationStep& position = calibration_steps[static_cast<std::size_t>(step)];
    screen.set_text_colour(13);
    screen.print_text(position.prompt, false);
    text_row = static_cast<Int>(screen.text_cursor_row());
    screen.set_text_colour(9);
    waypoint(present::Waypoint::calibration_step);
    // The readout follows the stick until button 1 is held; what is stored is
    // the last reading shown, not one taken at the press.
    while (input.read_button(1) == 0) {
        stick_sample = static_cast<Int>(input.read_stick_axis(0));
        burst_x = static_cast<Int>(input.read_stick_axis(0));
        burst_y = static_cast<Int>(input.read_stick_axis(1));
        screen.locate_text(text_row, readout_column, 0);
        screen.print_formatted("###, ###", {burst_x, burst_y});
    }
    this->*position.x_reading = burst_x;
    this->*position.y_reading = burst_y;
    sound.play_tone(500, 1);
    if (position.closing_tone) sound.play_tone(1000, 1);
    // The only pause in which the player can let go of the button.
    short_delay();
    short_delay();
}

bool Game::calibration_accepted() {
    screen.set_text_colour(15);
    screen.print_text("", true);
    screen.print_text("", true);
    screen.locate_text(std::nullopt, std::nullopt, 1);
    screen.print_text("", true);
    screen.print_text("Joystick Calibration completed.  Redo, if errors (Y or N)? ", false);
    waypoint(present::Waypoint::redo_question);
    for (;;) {
        key_text = input.wait_key();
        if (is_yes(key_text) || is_no(key_text)) break;
        sound.play_tone(500, 1);
    }
    screen.set_text_colour(10);
    const bool accepted = is_no(key_text);
    screen.print_text(accepted ? "No." : "Yes.", true);
    return accepted;
}

}  // namespace kestravon::game
