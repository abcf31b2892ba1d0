// Firing and the hit test.
#include <gtest/gtest.h>

#include "flight_fixture.h"

namespace kestravon::testing {
namespace {

// Covers the two halves of a shot: check_shot_hit, which looks for an object near the cursor and
// pays out the hit, and draw_shot, which draws the beams, erases them and queues the tone. The
// cursor starts at the centre (160, 100), and tests place objects relative to it. Effects with no
// lasting picture are measured by counting palette changes and random values between a reading
// taken just before the call and one after it.
class ShotsTest : public FlightFixture {
protected:
    ShotsTest() {
        game.cursor_x = 160;
        game.cursor_y = 100;
    }
};

struct RangeCase {
    int size, dx, dy;
    bool hit;
};

TEST_F(ShotsTest, HitsWithinHalfTheSizePlusTen) {
    const RangeCase cases[] = {
        {1, 10, 0, true},   {1, 11, 0, false},  {1, 0, -10, true}, {1, 6, 8, true},
        {1, 5, 9, true},    // sqrt(106) = 10.3 rounds to 10
        {1, 7, 8, false},   // sqrt(113) = 10.6 rounds to 11
        {11, -15, 0, true}, {11, 0, 16, false},
    };
    // The distance is rounded to a whole number before it is compared. At size 11 the reach is 5.5
    // + 10 = 15.5, so 15 hits and 16 misses; at size 1 it is 10.5, so 10 hits and 11 misses.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "size " << c.size << " at " << c.dx << "," << c.dy);
        place(4, 1, 160 + c.dx, 100 + c.dy, c.size);
        game.score = 0;
        game.check_shot_hit();
        EXPECT_EQ(game.object_size[4] == 0, c.hit);
        EXPECT_EQ(game.score, c.hit ? 10 : 0);
        // A miss must set the slot back to 0, as the case before may have left 4 there.
        EXPECT_EQ(game.hit_slot, c.hit ? 4 : 0);
    }
}

TEST_F(ShotsTest, OfSeveralInRangeTheHighestSlotIsHit) {
    start_level(3, 1);
    // Slot 3 lies exactly under the cursor and the other two about 2.2 away, so slot order
    // decides, not distance. Each shot takes one object: the missile in slot 5 first, then the
    // ship in slot 4.
    place(3, 1, 160, 100, 5);
    place(4, 1, 162, 101, 5);
    place(5, -1, 158, 99, 3);

    game.check_shot_hit();
    EXPECT_EQ(game.object_size[5], 0);
    EXPECT_EQ(game.object_size[4], 5);
    EXPECT_EQ(game.object_size[3], 5);
    EXPECT_EQ(game.score, 3);

    game.check_shot_hit();
    EXPECT_EQ(game.object_size[4], 0);
    EXPECT_EQ(game.object_size[3], 5);
}

struct KindCase {
    int kind, slot;
    int score, bonus, palette_changes;
    int random_draws;  // four per bolt, one per click
};

TEST_F(ShotsTest, AHitScoresByKindFlashesAndClearsThePlayArea) {
    const KindCase cases[] = {
        {1, 4, 10, 10, 3, 15 * 4 + 25},  // light red, yellow, black
        {-1, 5, 3, 5, 2, 15},            // light red, black
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        game.score = 100;
        game.hit_bonus = 20;
        place(c.slot, c.kind, 165, 95, 7);
        machine.screen.set_point(30, 30, 15);   // a star in the play area
        // The point at (20, 20) lies outside the play viewport, so the viewport is opened for it
        // and then put back, as the hit has to run with the play viewport set.
        machine.screen.set_viewport(0, 0, 319, 199);
        machine.screen.set_point(20, 20, 10);   // the frame outside it
        machine.screen.set_viewport(25, 25, 285, 175);
        const auto changes_before = machine.screen.palette_changes();
        const auto random_state = machine.clock.state();

        game.check_shot_hit();

        EXPECT_EQ(draws_between(random_state, machine.clock.state()), c.random_draws);
        EXPECT_EQ(game.score, 100 + c.score);
        EXPECT_EQ(game.hit_bonus, 20 + c.bonus);
        EXPECT_EQ(game.object_size[c.slot], 0);
        EXPECT_EQ(machine.screen.palette_changes() - changes_before, static_cast<unsigned>(c.palette_changes));
        EXPECT_EQ(machine.screen.palette()[0], 0);
        // Both edges count: 285 - 25 + 1 = 261 columns and 175 - 25 + 1 = 151 rows.
        EXPECT_EQ(play_area_pixels_of(0), 261 * 151);  // all black
        EXPECT_EQ(machine.screen.pixel(20, 20), 10);
    }
}

TEST_F(ShotsTest, AMissDrawsAndSoundsNothing) {
    place(4, 1, 190, 100, 1);  // out of range
    game.object_x[5] = 160;     // an empty slot under the cursor
    game.object_y[5] = 100;
    machine.screen.set_point(30, 30, 15);
    const auto random_state = machine.clock.state();
    const auto changes = machine.screen.palette_changes();

    game.check_shot_hit();

    EXPECT_EQ(game.hit_slot, 0);
    EXPECT_EQ(game.object_size[4], 1);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(machine.clock.state(), random_state);
    EXPECT_EQ(machine.screen.palette_changes(), changes);
    EXPECT_EQ(machine.screen.pixel(30, 30), 15);
    EXPECT_EQ(machine.sound.queued_entries(), 0);
}

TEST_F(ShotsTest, BeamsAreDottedAndErasedAfterAFallingTone) {
    game.cursor_x = 125;
    game.cursor_y = 175;  // the left beam runs along the bottom row
    machine.screen.set_point(27, 175, 15);  // under a dot of the beam
    machine.screen.set_point(26, 175, 15);  // between two dots

    game.draw_shot();

    // Erasing paints the dots black and does not bring back what was under them, while pixels
    // between the dots are never touched.
    EXPECT_EQ(machine.screen.pixel(27, 175), 0);
    EXPECT_EQ(machine.screen.pixel(26, 175), 15);
    EXPECT_EQ(pixels_of(14), 0);
    // The end of the tone is still queued when draw_shot returns. Pitches are clock divisors, so
    // the falling tone has rising values: 19886 for 60 Hz, then 23863 for 50 Hz. At least two
    // entries must be waiting, or the index below would be negative.
    const int waiting = machine.sound.queued_entries();
    ASSERT_GE(waiting, 2);
    EXPECT_EQ(machine.sound.queued(waiting - 2).pitch, 1193180 / 60);
    EXPECT_EQ(machine.sound.queued(waiting - 1).pitch, 1193180 / 50);
}

}  // namespace
}  // namespace kestravon::testing
