// The end of a flight frame: fuel burn and gauge, the score and its wrap,
// the loss of the ship and the detonator countdown.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

// Drives end_of_frame directly, without the rest of a flight frame, so that a test can set a
// counter, the fuel or the timer and know exactly how many frames act on it. State carries over
// from one frame to the next, and set_up_level puts it back where a test needs a fresh level.
class EndOfFrameTest : public LevelFixture {
protected:
    // Runs end_of_frame n times; returns the entry of the last one.
    Entry frames(int n) {
        // Entries returned before the last are dropped, and n = 0 gives flight_frame.
        Entry next = Entry::flight_frame;
        for (int i = 0; i < n; ++i) next = game.end_of_frame();
        return next;
    }
};

TEST_F(EndOfFrameTest, BurnsOneUnitPerPeriodAndScoresIt) {
    struct Case {
        int level, period;
    };
    for (const Case c : {Case{1, 15}, Case{2, 5}}) {
        SCOPED_TRACE(c.level);
        set_up_level(c.level);
        // With the counter at zero the burn falls on the last frame of a period. At level 1
        // fourteen frames change nothing, the fifteenth takes the fuel to 199, and 45 more take it
        // to 196.
        game.fuel_frame_count = 0;
        game.score = 0;
        frames(c.period - 1);
        EXPECT_EQ(game.fuel, 200);
        EXPECT_EQ(game.score, 0);
        frames(1);
        EXPECT_EQ(game.fuel, 199);
        EXPECT_EQ(game.score, 1);
        EXPECT_EQ(game.fuel_frame_count, 0);
        EXPECT_EQ(game.fuel_period, c.period);
        frames(3 * c.period);
        EXPECT_EQ(game.fuel, 196);
        EXPECT_EQ(game.score, 4);
    }
}

TEST_F(EndOfFrameTest, GaugeReachesToTheFuelInGreenAboveSeventyFiveElseRed) {
    struct Case {
        int fuel, colour;
    };
    // 75 is the highest red value. The column at x = fuel is still lit, so a fuel of 76 fills
    // columns 0 to 76 and leaves 77 black.
    const Case cases[] = {{200, 10}, {76, 10}, {75, 4}, {10, 4}};
    frames(1);  // a full gauge drawn first, to be shrunk by each case
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuel);
        game.fuel = static_cast<Int>(c.fuel);
        frames(1);
        for (int y = 190; y <= 195; ++y) {
            EXPECT_EQ(machine.screen.pixel(0, y), c.colour);
            EXPECT_EQ(machine.screen.pixel(c.fuel, y), c.colour);
            EXPECT_EQ(machine.screen.pixel(c.fuel + 1, y), 0);
            EXPECT_EQ(machine.screen.pixel(209, y), 0);
        }
        EXPECT_EQ(machine.screen.pixel(0, 189), 0);
        EXPECT_EQ(machine.screen.pixel(0, 196), 0);
    }
}

TEST_F(EndOfFrameTest, FuelBelowZeroLosesTheShipAfterClearingTheGauge) {
    set_up_level(2);
    game.detonator_timer = 100;
    game.detonator_released = 1;
    // Draws a gauge that can then be cleared, and counts the timer from 100 to 99.
    frames(1);
    game.fuel = -1;
    EXPECT_EQ(frames(1), Entry::ship_lost);
    for (int x = 0; x <= 209; ++x) ASSERT_EQ(machine.screen.pixel(x, 192), 0) << x;
    EXPECT_EQ(game.detonator_timer, 99);  // the countdown of that frame did not run
}

TEST_F(EndOfFrameTest, ScoreWrapsFrom29999ToZeroWithATone) {
    game.score = 29999;
    // One more frame completes the period of 15, and the point for the burned unit takes the score
    // past 29999.
    game.fuel_frame_count = 14;
    EXPECT_EQ(frames(1), Entry::flight_frame);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.score_shown, 0);
    EXPECT_TRUE(heard(500));
}

TEST_F(EndOfFrameTest, ScoreOnlyRedrawnWhenChanged) {
    game.score = 12;
    frames(1);
    EXPECT_EQ(game.score_shown, 12);
    // Wiping the digits by hand leaves score_shown at 12, so ink can only come back if the frame
    // draws an unchanged score.
    machine.screen.fill_box(210, 188, 319, 199, 0);
    frames(1);
    EXPECT_EQ(pixels_of(15), 0);  // not drawn again
    game.score = 13;
    frames(1);
    EXPECT_GT(pixels_of(15), 0);
}

TEST_F(EndOfFrameTest, AddScoreKeepsTheScoreWithinSixteenBits) {
    struct Case {
        int score, tens, expected;
    };
    // The sum is held against 32767, the largest signed 16-bit value, and not against 29999. A sum
    // of 32768 gives 0, not a remainder.
    const Case cases[] = {
        {100, 10, 110},
        {29999, 100, 30099},  // left for the end of the frame to wrap
        {32000, 767, 32767},
        {32000, 768, 0},  // no room in 16 bits: wrapped at once
        {29999, 32767, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tens);
        game.score = static_cast<Int>(c.score);
        game.add_score(c.tens);
        EXPECT_EQ(game.score, c.expected);
    }
    EXPECT_TRUE(heard(500));
}

TEST_F(EndOfFrameTest, CountdownShowsOneMoreThanItLeavesAndEndsInLeavePlanet) {
    set_up_level(2);
    game.detonator_timer = 400;
    game.detonator_released = 1;
    EXPECT_EQ(frames(1), Entry::flight_frame);
    EXPECT_EQ(game.timer_shown, 400);
    EXPECT_EQ(game.detonator_timer, 399);
    EXPECT_EQ(game.timer_text, "400");
    // The first frame left 399, so 398 more leave 1. A unit burns every 5 frames at level 2, so
    // all 400 frames cost 80 of the 200 units and the ship is not lost first.
    EXPECT_EQ(frames(398), Entry::flight_frame);
    EXPECT_EQ(game.detonator_timer, 1);
    EXPECT_EQ(frames(1), Entry::leave_planet);
    EXPECT_EQ(game.timer_shown, 1);
    EXPECT_EQ(game.detonator_timer, 0);
}

TEST_F(EndOfFrameTest, CountdownWarnsAtFiftyAndTwentyFive) {
    set_up_level(2);
    game.detonator_released = 1;
    struct Case {
        int timer;
        bool tone;
    };
    // The warning goes by the number shown, not by the one left: 51 leaves 50 silently, and 50
    // itself sounds.
    for (const Case c : {Case{51, false}, Case{50, true}, Case{26, false}, Case{25, true}}) {
        SCOPED_TRACE(c.timer);
        // The log keeps earlier tones, so without this the one at 50 would still be found in the
        // case of 26.
        speaker.divisors.clear();
        game.detonator_timer = static_cast<Int>(c.timer);
        frames(1);
        EXPECT_EQ(heard(2000), c.tone);
    }
}

TEST_F(EndOfFrameTest, NoCountdownInSpaceOrBeforeTheRelease) {
    for (const int level : {1, 2}) {
        set_up_level(level);
        game.detonator_timer = 300;
        // Each level fails just one condition: level 1 has the release but no planet, level 2 the
        // planet but no release.
        game.detonator_released = level == 1 ? 1 : 0;
        frames(1);
        EXPECT_EQ(game.detonator_timer, 300) << level;
    }
}

TEST_F(EndOfFrameTest, ReportsTheFrameWithItsLiveObjects) {
    set_up_level(3);
    place(3, 1, 100, 90, 5, 0, 25);
    place(5, -1, 120, 110, 3);
    game.frame_number = 7;
    frames(1);
    ASSERT_EQ(observer.frames.size(), 1U);
    const present::FrameRecord& record = observer.frames[0];
    EXPECT_EQ(record.frame, 7);
    EXPECT_EQ(record.game.level, 3);
    EXPECT_EQ(record.game.mode, 1);
    EXPECT_EQ(record.game.fuel, 200);
    EXPECT_EQ(record.cursor_x, 160);
    EXPECT_EQ(record.detonator, -999);
    // Live objects are packed from index 0 in slot order, so the slot has to be read from the
    // entry and not from its index.
    ASSERT_EQ(record.object_count, 2);
    EXPECT_EQ(record.objects[0].slot, 3);
    EXPECT_EQ(record.objects[0].angle, 25);
    EXPECT_EQ(record.objects[1].slot, 5);
    EXPECT_EQ(record.objects[1].kind, -1);
    EXPECT_EQ(record.objects[1].size, 3);
}

}  // namespace
}  // namespace kestravon::testing
