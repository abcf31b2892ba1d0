// The planet detonator: its release, and the leaving of a planet with the
// outcome decided by the countdown at that moment.
#include <gtest/gtest.h>

#include <string>

#include "level_fixture.h"
#include "support/pixel_art.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

constexpr const char* header = " KESTRAVON";

class DetonatorTest : public LevelFixture {
protected:
    DetonatorTest() { set_up_level(2); }
};

TEST_F(DetonatorTest, ReleaseStartsTheCountdownWithToneSweepAndHeaderRestored) {
    game.release_detonator();
    EXPECT_EQ(game.detonator_timer, 400);
    EXPECT_EQ(game.detonator_released, 1);
    // The message is cleared again by the header line, which leaves the
    // full-screen viewport in force.
    EXPECT_EQ(text_at(machine.screen, 1, 4, 32), std::string(11, ' ') + header + std::string(11, ' '));
    EXPECT_EQ(machine.screen.viewport().x_max, 319);
    EXPECT_TRUE(heard(2000));
    EXPECT_TRUE(heard(1000));
    EXPECT_TRUE(heard(100));
}

struct LeaveCase {
    Int timer;
    Entry next;
    const char* top_row;  // from column 5; nullptr: the header stays
    bool detonation;
};

class LeavePlanetTest : public DetonatorTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavePlanetTest, CountdownAtLeavingDecidesTheOutcome) {
    const LeaveCase& c = GetParam();
    game.detonator_timer = c.timer;
    game.detonator_released = c.timer == -999 ? 0 : 1;
    game.title_line();
    // [ENTER] leaves under the play viewport, the run-out countdown under
    // the full screen.
    if (c.timer != 0) machine.screen.set_viewport(25, 25, 285, 175);

    EXPECT_EQ(game.leave_planet(), c.next);

    if (c.top_row != nullptr) {
        EXPECT_EQ(text_at(machine.screen, 1, 5, 30), c.top_row);
    } else {
        EXPECT_EQ(text_at(machine.screen, 1, 15, 10), header);
        EXPECT_EQ(machine.screen.viewport().x_min, 25);
        EXPECT_EQ(machine.screen.viewport().y_max, 175);
    }
    // The shrink ends on the radius-2 planet, the ring outside it erased.
    EXPECT_EQ(machine.screen.pixel(162, 100), 6);
    EXPECT_EQ(machine.screen.pixel(158, 100), 6);
    EXPECT_EQ(game.planet_radius, 1);
    for (int i = 1; i <= 20; ++i) {
        EXPECT_GE(game.star_x[i], 25);
        EXPECT_LE(game.star_x[i], 285);
        EXPECT_GE(game.star_y[i], 25);
        EXPECT_LE(game.star_y[i], 175);
    }
    // 74 shrinking steps start at 125 Hz; the detonation sounds 50 Hz and
    // draws the planet at once at radius 2 (198 Hz).
    EXPECT_EQ(heard(125), !c.detonation);
    EXPECT_EQ(heard(50), c.detonation);
    EXPECT_TRUE(heard(198));
}

INSTANTIATE_TEST_SUITE_P(
    EnterRule, LeavePlanetTest,
    ::testing::Values(LeaveCase{-999, Entry::level_completed, "* No Detonator Was On Planet *", false},
                      LeaveCase{399, Entry::level_completed, "* Detonator Was Deactivated * ", false},
                      LeaveCase{51, Entry::level_completed, "* Detonator Was Deactivated * ", false},
                      LeaveCase{50, Entry::planet_destruction, nullptr, false},
                      LeaveCase{1, Entry::planet_destruction, nullptr, false},
                      LeaveCase{0, Entry::planet_destruction, nullptr, true}));

// Watches the screen at every host sync point for the word.
class WordWatch final : public present::SyncHook {
public:
    explicit WordWatch(const present::Screen& screen) : screen_(screen) {}
    void sync(present::Nanoseconds) override { seen = seen || text_at(screen_, 13, 15, 10) == "DETONATION"; }
    bool seen = false;

private:
    const present::Screen& screen_;
};

TEST_F(DetonatorTest, DetonationWaitsTwoClockSecondsWithTheWordShown) {
    game.detonator_timer = 0;
    game.detonator_released = 1;
    WordWatch watch(machine.screen);
    machine.set_sync_hook(&watch);
    // The clock reads 10:00:00.30 now, at a whole hundredth.
    constexpr present::Nanoseconds hundredth = 10 * present::ns_per_ms;
    machine.time.advance_to((machine.time.now() / hundredth + 1) * hundredth);
    const present::Nanoseconds start = machine.time.now();
    machine.clock.set_start_time(10 * 3600 * 100 + 30 - start / hundredth);
    game.leave_planet();
    machine.set_sync_hook(nullptr);
    EXPECT_TRUE(watch.seen);
    // The second change of the clock text comes 1.2 s later (at .50 twice).
    EXPECT_GE(machine.time.now() - start, 1'200 * present::ns_per_ms);
    EXPECT_LT(machine.time.now() - start, 2'000 * present::ns_per_ms);
    // The word is gone again (a still star may stand in its row).
    EXPECT_EQ(text_at(machine.screen, 13, 15, 10).find_first_of("DETONAI"), std::string::npos);
}

}  // namespace
}  // namespace kestravon::testing
