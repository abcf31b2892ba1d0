// The start-up on the text screen: the joystick question, the refusal, the
// three calibration steps and the redo question.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "present/error.h"
#include "present/machine.h"
#include "support/pixel_art.h"
#include "support/scripted_input.h"
#include "support/speaker_time.h"

namespace kestravon::testing {
namespace {

using present::Keystroke;

// The cast keeps the character code in an unsigned byte; the second field stays 0 for a key that
// has a character.
constexpr Keystroke key(char c) { return {static_cast<std::uint8_t>(c), 0}; }
// The reverse of key(): the character is 0 and the second field carries 72, so a question that
// looks for Y or N finds no character to match.
constexpr Keystroke cursor_up{0, 72};

const std::string question = "Do you have a joystick (Y or N)? ";
const std::string redo_question = "Joystick Calibration completed.  Redo, if errors (Y or N)? ";

// A machine at program start with the game on it, the stick connected and
// the speaker recorded.
struct StartUp {
    // The body runs once all members are built, so the machine is handed a finished recorder and
    // speaker although both are declared after it.
    StartUp() {
        machine.set_observer(&actions);
        machine.set_speaker_sink(&speaker);
        machine.input.set_axis_connected(0, true);
        machine.input.set_axis_connected(1, true);
    }

    void press(const std::vector<Keystroke>& keys) {
        for (const Keystroke k : keys) machine.input.push_key(k);
    }

    // Runs joystick_setup; the exit status if the program ended there.
    std::optional<int> run() {
        // A run that waits too long ends here as well: ScriptedInput throws ProgramEnd with status
        // 3, so the result is neither empty nor 0 and the tests that expect one of these fail
        // instead of hanging.
        try {
            game.joystick_setup();
        } catch (const present::ProgramEnd& end) {
            return end.status;
        }
        return std::nullopt;
    }

    std::string row_text(int row) const {
        std::string text = text_at(machine.screen, row, 1, 80);
        // On a blank row find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole text
        // is erased and the result is "".
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }

    // The rows, from the top, that start with the text.
    std::vector<int> rows_starting_with(const std::string& start) const {
        std::vector<int> rows;
        for (int row = 1; row <= 25; ++row) {
            // rfind with position 0 can match only at the first column, which makes it a test for
            // a prefix.
            if (row_text(row).rfind(start, 0) == 0) rows.push_back(row);
        }
        return rows;
    }

    // Presses button 1 a little after the next calibration step begins, with
    // the stick at (x, y), and lets it go in the pause after the step.
    void answer_step(int x, int y) {
        // Actions fire once and in the order they were queued, so three calls answer three
        // successive steps, one each.
        actions.on("calibration_step", [this, x, y] {
            machine.input.set_axis(0, x);
            machine.input.set_axis(1, y);
            // The clock is read when the step begins, not when answer_step is called, so the press
            // comes 30 ms into the step however long the program took to get there.
            const present::Nanoseconds now = machine.time.now();
            script.button_at(now + ms(30), 1, true);
            script.button_at(now + ms(60), 1, false);
        });
    }

    // Whether the speaker sounded the frequency, once the queue has played out.
    bool heard(int frequency) {
        // Each call moves the clock on by another second, so checks of the time or of a running
        // step belong before it.
        machine.time.advance_to(machine.time.now() + present::ns_per_second);
        machine.sound.catch_up();
        return speaker.sounded(frequency);
    }

    long count(const std::string& waypoint) const {
        return std::count(actions.reached.begin(), actions.reached.end(), waypoint);
    }


    // The order of the members matters. The game and the script hold references to the machine,
    // and the script's destructor still calls it to remove its hook, so the machine must be built
    // first and destroyed last.
    present::Machine machine;
    game::Game game{machine};
    WaypointActions actions;
    ScriptedInput script{machine};
    SpeakerTime speaker;
};

TEST(JoystickSetup, QuestionTakesOnlyYesOrNoAndAnswersInTheCaseOfTheKey) {
    struct Case {
        // The keys are typed in this order; those before the last are meant to be refused. In the
        // fifth case x, 7, cursor up and Enter are passed over and N gives "No.".
        std::vector<Keystroke> keys;
        const char* answer;
        bool joystick;
        bool refused;
    };
    const std::vector<Case> cases = {
        {{key('y')}, "yes.", true, false},
        {{key('Y')}, "Yes.", true, false},
        {{key('n')}, "no.", false, false},
        {{key('N')}, "No.", false, false},
        {{key('x'), key('7'), cursor_up, key('\r'), key('N')}, "No.", false, true},
        {{key(' '), key('\x1b'), key('y')}, "yes.", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        StartUp start;
        start.press(c.keys);
        start.press({key('n')});                 // the redo question
        start.machine.input.set_button(1, true);  // every step ends at once
        const std::optional<int> ended = start.run();

        EXPECT_EQ(start.row_text(3), question + c.answer);  // refused keys print nothing
        EXPECT_EQ(start.machine.screen.mode(), present::DisplayMode::text);
        // The 500 Hz check is made in the other branch only. A calibration step ended by a held
        // button sounds 500 Hz too, so after a "yes" the tone would not tell whether a key had
        // been refused.
        if (c.joystick) {
            EXPECT_FALSE(ended);
            EXPECT_EQ(start.count("calibration_step"), 3);
        } else {
            // The status is compared as a value because an optional holding 0 still counts as
            // true; only a normal return leaves it empty.
            EXPECT_EQ(ended, 0);
            EXPECT_EQ(start.count("calibration_step"), 0);
            // Only a refused key sounds 500 Hz before the refusal.
            EXPECT_EQ(start.speaker.sounded(500), c.refused);
        }
    }
}

TEST(JoystickSetup, NoJoystickShowsTheRefusalInLightRedAndEnds) {
    StartUp start;
    // No button and no second key are needed, as the program ends before any calibration step.
    start.press({key('N')});
    EXPECT_EQ(start.run(), 0);

    EXPECT_EQ(start.row_text(4), "");
    EXPECT_EQ(start.row_text(5), "Sorry, this version of `KESTRAVON' is for joystick users only.");
    for (int row = 6; row <= 9; ++row) {
        SCOPED_TRACE(row);
        const std::string line = start.row_text(row);
        EXPECT_FALSE(line.empty());
        EXPECT_LE(line.size(), 66U);
        // The low four bits of a text attribute are the foreground colour, 12 being light red; the
        // mask drops background and blink.
        EXPECT_EQ(start.machine.screen.cell(row, 1).attribute & 0x0F, 12);
    }
    EXPECT_EQ(start.row_text(10), "");
    EXPECT_EQ(start.row_text(11), "");
    EXPECT_EQ(start.machine.screen.cursor_row(), 12);
}

TEST(JoystickSetup, RedoQuestionRepeatsTheCalibrationUntilNo) {
    struct Case {
        // These keys answer the redo question only; the test types the "y" for the joystick
        // question itself. With y, n the calibration runs twice: six steps, two redo rows. Unlike
        // the first question, the answer is printed the same way for either case of the key.
        std::vector<Keystroke> keys;
        int calibrations;
        std::vector<std::string> answers;
    };
    const std::vector<Case> cases = {
        {{key('n')}, 1, {"No."}},
        {{key('N')}, 1, {"No."}},
        {{key('y'), key('n')}, 2, {"Yes.", "No."}},
        {{key('Y'), key('N')}, 2, {"Yes.", "No."}},
        {{key('q'), cursor_up, key('1'), key('n')}, 1, {"No."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calibrations);
        StartUp start;
        start.press({key('y')});
        start.press(c.keys);
        // The button stays down for the whole run, so each step ends by itself and no script has
        // to press it.
        start.machine.input.set_button(1, true);
        EXPECT_FALSE(start.run());

        EXPECT_EQ(start.count("calibration_step"), 3 * c.calibrations);
        // A refused key does not report the waypoint again: in the last case three keys are
        // refused and the count is still 1.
        EXPECT_EQ(start.count("redo_question"), c.calibrations);
        const std::vector<int> rows = start.rows_starting_with(redo_question);
        // The sizes must agree before the loop, which uses an index into rows for answers as well.
        ASSERT_EQ(rows.size(), c.answers.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(start.row_text(rows[i]), redo_question + c.answers[i]);
        }
        EXPECT_TRUE(start.machine.screen.cursor_visible());
    }
}

TEST(JoystickSetup, EachStepStoresItsPositionAndShowsItAtColumn65) {
    StartUp start;
    // The actions are queued in the order the program reaches them: question, three steps, redo
    // question. One out of place would hold back all those behind it until the time limit ended
    // the run.
    start.actions.on("joystick_question", [&] { start.press({key('y')}); });
    start.answer_step(10, 20);
    start.answer_step(250, 240);
    start.answer_step(128, 130);
    start.actions.on("redo_question", [&] { start.press({key('n')}); });
    EXPECT_FALSE(start.run());

    const game::Game& g = start.game;
    // The first step supplies left and up, the second right and down, the third the centre.
    // Comparing them as one list shows all six values when one is wrong.
    EXPECT_EQ(std::vector<int>({g.stick_left_x, g.stick_up_y, g.stick_right_x, g.stick_down_y,
                                g.stick_centre_x, g.stick_centre_y}),
              std::vector<int>({10, 20, 250, 240, 128, 130}));
    // Three prompts of 64 characters on successive rows, each with its readout:
    // x in four places, a blank, y in three.
    const std::vector<int> rows = start.rows_starting_with("Please push the stick");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[1], rows[0] + 1);
    EXPECT_EQ(rows[2], rows[1] + 1);
    EXPECT_EQ(start.row_text(rows[0]), "Please push the stick   up and  left and press the fire button.   10  20");
    EXPECT_EQ(start.row_text(rows[1]), "Please push the stick down and right and press the fire button.  250 240");
    EXPECT_EQ(start.row_text(rows[2]), "Please push the stick  to the center and press the fire button.  128 130");
    // With x = 10 the first of the four places is a blank, so this checks the colour of the
    // padding, which is printed with the number.
    EXPECT_EQ(start.machine.screen.cell(rows[0], 65).attribute & 0x0F, 9);
    EXPECT_EQ(start.machine.screen.cell(rows[0], 1).attribute & 0x0F, 13);
    EXPECT_TRUE(start.heard(1000));  // after the last step
}

TEST(JoystickSetup, StepStoresTheLastReadoutShownEvenWhenTheStickMovesAtThePress) {
    StartUp start;
    start.machine.screen.print_text("", true);
    start.machine.input.set_axis(0, 40);
    start.machine.input.set_axis(1, 50);
    // Stick and button change at one sync point, so the step may end with the old or the new
    // position. The test therefore fixes neither pair and only demands that the screen and the
    // stored values agree.
    start.script.at(ms(25), [&] {
        start.machine.input.set_axis(0, 200);
        start.machine.input.set_axis(1, 210);
        start.machine.input.set_button(1, true);
    });
    start.game.calibration_step(0);

    const std::string readout = text_at(start.machine.screen, start.game.text_row, 65, 8);
    // Rebuilds the readout from the stored values: 40 and 50 give "  40  50", 200 and 210 give "
    // 200 210". The subtraction is unsigned, so y must have at most three digits.
    EXPECT_EQ(readout, std::string(4 - std::to_string(start.game.stick_left_x).size(), ' ') +
                           std::to_string(start.game.stick_left_x) + " " +
                           std::string(3 - std::to_string(start.game.stick_up_y).size(), ' ') +
                           std::to_string(start.game.stick_up_y));
}

TEST(JoystickSetup, ButtonAlreadyHeldEndsTheStepWithoutReadoutKeepingThePreviousValues) {
    StartUp start;
    // Values the stick cannot give here, as it stands at 100: finding 7 and 9 stored shows that
    // the step took them over without reading a new position.
    start.game.burst_x = 7;  // left by an earlier step
    start.game.burst_y = 9;
    start.machine.input.set_axis(0, 100);
    start.machine.input.set_button(1, true);
    start.game.calibration_step(1);

    EXPECT_EQ(start.game.stick_right_x, 7);
    EXPECT_EQ(start.game.stick_down_y, 9);
    EXPECT_EQ(text_at(start.machine.screen, start.game.text_row, 65, 8), std::string(8, ' '));
    EXPECT_TRUE(start.heard(500));
    EXPECT_FALSE(start.heard(1000));  // only the last step ends with it
}

}  // namespace
}  // namespace kestravon::testing
