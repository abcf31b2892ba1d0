// The briefing inside the title frame and the level question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "present/error.h"
#include "support/game_fixture.h"
#include "support/pixel_art.h"
#include "support/scripted_input.h"
#include "support/speaker_time.h"
#include "support/text_cells.h"

namespace kestravon::testing {
namespace {

using present::Keystroke;

constexpr Keystroke key(char c) { return {static_cast<std::uint8_t>(c), 0}; }

class BriefingTest : public GameFixture {
protected:
    // Starting in graphics mode also gives the text mode check of the Escape test its meaning.
    BriefingTest() { machine.screen.enter_graphics_mode(); }

    // Keys are queued before the screen runs, because the call under test returns only once it has
    // read a key that settles the question.
    void press(const std::vector<Keystroke>& keys) {
        for (const Keystroke k : keys) machine.input.push_key(k);
    }

    ScriptedInput script{machine};  // ends a test that would wait for ever
};

TEST_F(BriefingTest, EveryLineStandsAtItsRowColumnAndColour) {
    struct Line {
        int row, column, colour;
        std::string text;
    };
    const std::vector<Line> lines = {
        {4, 15, 14, "Objective:"},
        {6, 5, 6, "Penetrate the Evil Zove Empire"},
        {7, 7, 6, "and destroy their planets."},
        {9, 12, 13, "Use the joystick"},
        {10, 4, 13, "to move cursor,  button to fire,"},
        {11, 6, 13, " and [E] for emergency fuel."},
        {12, 6, 13, "When on planet,  press [X] to"},
        {13, 6, 13, "release the planet detonator."},
        {14, 6, 13, " Depress [ENTER] just before"},
        {15, 4, 13, " detonation, or they may diffuse"},
        {16, 10, 13, "the device in time."},
        {19, 8, 15, "What level? (1,3,5,7,9)"},
        {22, 6, 7, "- Version 2.20  (Joystick) -"},
    };
    // A valid level key already waiting lets the call return, with the briefing still on the
    // screen to be read.
    press({key('1')});
    game.briefing_and_level_choice();

    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        const int length = static_cast<int>(line.text.size());
        // The whole 40-column row is compared, so stray characters beside the text fail too.
        // Columns count from 1: "Objective:" at column 15 has 14 blanks before it and 41 - 15 - 10
        // = 16 after it.
        EXPECT_EQ(text_at(machine.screen, line.row, 1, 40),
                  std::string(line.column - 1, ' ') + line.text + std::string(41 - line.column - length, ' '));
        EXPECT_TRUE(cells_in_colour(machine.screen, line.row, line.column, length, line.colour));
    }
    EXPECT_EQ(observer.waypoints, std::vector<std::string>{"level_question"});
}

TEST_F(BriefingTest, OnlyTheOddLevelKeysChooseALevel) {
    struct Case {
        std::vector<Keystroke> keys;
        int level;
        int refusals;
    };
    // The last case mixes even digits, a letter, Enter and a key without a character: seven
    // refusals before the 9 is taken.
    const std::vector<Case> cases = {
        {{key('1')}, 1, 0},
        {{key('3')}, 3, 0},
        {{key('5')}, 5, 0},
        {{key('7')}, 7, 0},
        {{key('9')}, 9, 0},
        {{key('2'), key('3')}, 3, 1},
        {{key('0'), key('4'), key('6'), key('8'), key('a'), key('\r'), {0, 59}, key('9')}, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A new listener for each case starts the tone count from zero, although the machine and
        // game carry over.
        SpeakerTime heard;
        machine.set_speaker_sink(&heard);
        press(c.keys);
        game.briefing_and_level_choice();
        EXPECT_EQ(game.level, c.level);
        // Refused keys are consumed as well, so nothing is left over for the next case.
        EXPECT_EQ(machine.input.keys_waiting(), 0);
        // Each refusal is a 500 Hz tone of one tick (33 periods).
        machine.time.advance_to(machine.time.now() + present::ns_per_second);
        // Seven refusals last 7 * 33 = 231 periods, about 0.4 seconds, so the second added above
        // is enough for all the tones to reach the listener.
        machine.sound.catch_up();
        EXPECT_EQ(heard.periods_of(500), 33 * c.refusals);
    }
}

TEST_F(BriefingTest, EscapeLeadsThroughTheClosingPagesToTheEnd) {
    // Escape leaves the question, the space turns the first closing page and Enter ends the
    // second.
    press({key('\x1b'), key(' '), key('\r')});
    // The end of the program arrives as an exception, so an ordinary return is a failure.
    try {
        game.briefing_and_level_choice();
        FAIL() << "the briefing returned";
    } catch (const present::ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    // Leaving by Escape must not set a level.
    EXPECT_EQ(game.level, 0);
    EXPECT_EQ(machine.screen.mode(), present::DisplayMode::text);
    EXPECT_EQ(observer.waypoints, (std::vector<std::string>{"level_question", "closing_page_1", "closing_page_2"}));
}

}  // namespace
}  // namespace kestravon::testing
