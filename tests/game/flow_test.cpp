// The game flow: the header line, the centred print, the title pass with the
// last score, the entry into a level and the program start.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "present/error.h"
#include "support/pixel_art.h"
#include "support/text_cells.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

// The base fixture has already set up level 1 when a test begins, so the tests overwrite the
// fields they are about; a value left from that set-up could otherwise pass for the result.
class FlowTest : public LevelFixture {
protected:
    // The title pass up to the level question, answered with a level key.
    Entry game_start_choosing(char level_key) {
        // The key has to be waiting before the call, since game_start asks the level question and
        // reads the answer within that one call.
        press(level_key);
        return game.game_start();
    }
};

TEST_F(FlowTest, HeaderLineShowsTheTitleAndTheLevelUnlessItIsZero) {
    struct Case {
        int level;
        const char* level_text;
        int colour_after;
    };
    // The number is right-aligned in columns 37 to 39, so 9 becomes two blanks and a digit. Level
    // 0 prints no number, and the text colour stays at the title's 12 instead of changing to the
    // number's 6.
    const Case cases[] = {{0, "   ", 12}, {9, "  9", 6}, {123, "123", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        machine.screen.set_viewport(0, 0, 319, 199);
        machine.screen.fill_box(0, 0, 319, 20, 9);
        machine.screen.set_viewport(25, 25, 285, 175);  // as a flight frame leaves it
        game.level = static_cast<Int>(c.level);
        game.title_line();
        EXPECT_EQ(text_at(machine.screen, 1, 1, 40), std::string(14, ' ') + " KESTRAVON" + std::string(12, ' ') +
                                                         c.level_text + " ");
        EXPECT_TRUE(cells_in_colour(machine.screen, 1, 15, 10, 12));
        EXPECT_TRUE(ink_in_colour(machine.screen, 1, 37, 3, 6));
        EXPECT_EQ(machine.screen.pixel(5, 13), 0);  // the strip is cleared down to row 13
        EXPECT_EQ(machine.screen.pixel(5, 14), 9);
        EXPECT_EQ(machine.screen.text_colour(), c.colour_after);
        EXPECT_EQ(machine.screen.viewport().x_min, 0);  // full screen left in force
        EXPECT_EQ(machine.screen.viewport().y_max, 199);
    }
}

TEST_F(FlowTest, PrintCentredStartsAtTheRoundedCentreOfTheCurrentRow) {
    struct Case {
        int length, column;
    };
    // The columns follow (40 - length) / 2 with halves rounded to the even number: length 27 gives
    // 6.5 and column 6, length 25 gives 7.5 and column 8. A full row of 40 gives 0 but starts at
    // column 1.
    const Case cases[] = {{27, 6}, {25, 8}, {19, 10}, {28, 6}, {18, 11}, {10, 15}, {1, 20}, {40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        machine.screen.clear_screen();
        machine.screen.locate_text(7, 33);
        game.message_text = std::string(static_cast<std::size_t>(c.length), 'W');
        game.print_centred();
        EXPECT_EQ(text_at(machine.screen, 7, 1, 40),
                  std::string(static_cast<std::size_t>(c.column - 1), ' ') + game.message_text +
                      std::string(static_cast<std::size_t>(41 - c.column - c.length), ' '));
        EXPECT_EQ(machine.screen.cursor_row(), 7);  // no line end
    }
}

TEST_F(FlowTest, TitlePassShowsTheLastScoreOnceAndTheAbandonedLevel) {
    struct Case {
        int score;
        std::string row_25;
    };
    // The score is held in tens, so 37 is shown as 370. A score of 0 leaves row 25 blank.
    const Case cases[] = {
        {37, std::string(10, ' ') + "Last Score was 370" + std::string(12, ' ')},
        {0, std::string(40, ' ')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        game.title_seen = 1;
        // What a game given up on level 5 leaves behind. The header still shows that 5 during the
        // pass; by the return, level, mode and score are those of a new game on level 3.
        game.level = 5;
        game.flight_mode = -1;
        game.score = static_cast<Int>(c.score);
        EXPECT_EQ(game_start_choosing('3'), Entry::level_entry);
        EXPECT_EQ(text_at(machine.screen, 25, 1, 40), c.row_25);
        EXPECT_TRUE(ink_in_colour(machine.screen, 25, 1, 40, 6));  // the colour of the level number
        EXPECT_EQ(text_at(machine.screen, 1, 37, 3), "  5");
        EXPECT_EQ(game.score, 0);
        EXPECT_EQ(game.level, 3);
        EXPECT_EQ(game.flight_mode, 1);
    }
}

TEST_F(FlowTest, FirstTitlePassAloneHasTheTitleTune) {
    // The tune's first notes are 262 Hz; nothing else of the pass sounds it.
    game.title_seen = 0;
    game_start_choosing('1');
    EXPECT_EQ(game.title_seen, 1);
    EXPECT_TRUE(heard(262));
    // The log keeps the divisors of the first pass too, so without this its 262 Hz would be found
    // again.
    speaker.divisors.clear();
    game_start_choosing('1');
    EXPECT_FALSE(heard(262));
}

TEST_F(FlowTest, EscAtTheLevelQuestionEndsTheProgramThroughTheClosingPages) {
    game.title_seen = 1;
    // All three keys are queued ahead: 27 is Esc for the level question, the space and Enter are
    // for the closing pages.
    press(27);
    press(' ');
    press(13);
    // The end of the program comes as a ProgramEnd exception, so an ordinary return from
    // game_start is the failure.
    try {
        game.game_start();
        FAIL() << "the program did not end";
    } catch (const present::ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(observer.waypoints.back(), "closing_page_2");
}

TEST_F(FlowTest, LevelEntryClearsTheStripsAndStartsTheLevel) {
    machine.screen.set_viewport(0, 0, 319, 199);
    // Painted 9 all over so that cleared rows stand out as 0. The samples are taken at x = 300,
    // right of the play viewport's edge at 285, so drawing clipped to the play area cannot disturb
    // them.
    machine.screen.fill_box(0, 0, 319, 199, 9);
    machine.screen.set_viewport(25, 25, 285, 175);  // as the transition leaves it
    // MF selects foreground music, so the entry must switch back to background itself to pass the
    // check below.
    machine.sound.play_music("MF");
    game.level = 4;
    game.flight_mode = -1;
    EXPECT_EQ(game.level_entry(), Entry::flight_frame);
    EXPECT_EQ(text_at(machine.screen, 1, 15, 10), " KESTRAVON");
    EXPECT_EQ(text_at(machine.screen, 1, 37, 3), "  4");
    for (const int y : {13, 188, 199}) EXPECT_EQ(machine.screen.pixel(300, y), 0) << y;
    EXPECT_EQ(machine.screen.pixel(300, 14), 9);
    EXPECT_EQ(machine.screen.pixel(300, 187), 9);
    EXPECT_FALSE(machine.sound.foreground());
    EXPECT_EQ(game.fuel, 200);
    EXPECT_EQ(machine.screen.viewport().x_min, 25);
}

TEST_F(FlowTest, FromLevelEntryToEscAndBackToTheTitle) {
    game.title_seen = 1;
    game.level = 1;
    game.flight_mode = 1;
    game.run_entry(Entry::level_entry);
    for (int frame = 0; frame < 30; ++frame) ASSERT_EQ(game.run_entry(Entry::flight_frame), Entry::flight_frame);
    ASSERT_EQ(game.score, 2);  // two units burned
    press(27);
    ASSERT_EQ(game.run_entry(Entry::flight_frame), Entry::game_start);
    press('7');
    EXPECT_EQ(game.run_entry(Entry::game_start), Entry::level_entry);
    EXPECT_EQ(text_at(machine.screen, 25, 1, 40), std::string(11, ' ') + "Last Score was 20" + std::string(12, ' '));
    EXPECT_EQ(game.level, 7);
    // The flight frames leave no waypoint, and the level_entry returned last is not run, so it is
    // listed only once.
    EXPECT_EQ(observer.waypoints, (std::vector<std::string>{"level_entry", "game_start", "level_question"}));
}

// Built on the plain GameFixture because FlightFixture enters graphics mode and builds shapes
// itself, which would hide whether program_start does so.
class ProgramStartTest : public GameFixture {
protected:
    // Answers the joystick question and its redo question, and holds the
    // button so that the calibration steps and the logo end at once.
    Entry start_at(std::int64_t hundredths) {
        machine.clock.set_start_time(hundredths);
        machine.input.set_button(1, true);
        machine.input.push_key({'y', 0});
        machine.input.push_key({'n', 0});
        return game.program_start();
    }
};

TEST_F(ProgramStartTest, PreparesTheGraphicsScreenShapesAndBackgroundMusic) {
    EXPECT_EQ(start_at(12 * 360000), Entry::game_start);
    EXPECT_EQ(machine.screen.mode(), present::DisplayMode::graphics);
    EXPECT_EQ(game.title_seen, 0);
    EXPECT_FALSE(game.ship_shape.empty());
    EXPECT_EQ(game.draw_shape, game.ship_shape);
    EXPECT_EQ(game.erase_shape, game.ship_erase_shape);
    for (int digit = 0; digit <= 9; ++digit) EXPECT_FALSE(game.digit_shape[digit].empty()) << digit;
    EXPECT_FALSE(machine.sound.foreground());
}

TEST_F(ProgramStartTest, SeedsTheRandomNumbersFromTheClock) {
    start_at(12 * 360000);
    present::Machine other_machine;
    game::Game other(other_machine);
    // Apart from the clock this repeats start_at: 13:00:12.34 here against 12:00 there, so a
    // different generator state comes from the time alone.
    other_machine.clock.set_start_time(13 * 360000 + 1234);
    other_machine.input.set_button(1, true);
    other_machine.input.push_key({'y', 0});
    other_machine.input.push_key({'n', 0});
    other.program_start();
    EXPECT_NE(other_machine.clock.state(), machine.clock.state());
}

}  // namespace
}  // namespace kestravon::testing
