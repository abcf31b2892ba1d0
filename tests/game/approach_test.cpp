// The approach of the planet on a space level.
#include <gtest/gtest.h>

#include "flight_fixture.h"

namespace kestravon::testing {
namespace {

class ApproachTest : public FlightFixture {
protected:
    ApproachTest() {
        game.planet_radius = 0;
        game.approach_state = 0;
        game.approach_stage = 0;
        game.approach_frame_count = 0;
    }

    // One frame's approach step; the fuel is topped up so that missile
    // impacts cannot end the level early.
    game::Entry step() {
        game.fuel = 200;
        return game.approach_step();
    }
};

struct ApproachCase {
    int carried_count;  // approach_frame_count left by an earlier space level
    int arrival, completion;
};

TEST_F(ApproachTest, ArrivesAfter560FramesAndCompletesAfter610) {
    const ApproachCase cases[] = {{0, 560, 610}, {9, 551, 601}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "carried count " << c.carried_count);
        start_level(1, 1);
        game.planet_radius = 0;
        game.approach_state = 0;
        game.approach_stage = 0;
        game.approach_frame_count = static_cast<game::Int>(c.carried_count);
        int arrival = 0, completion = 0;
        for (int frame = 1; frame <= 700 && completion == 0; ++frame) {
            if (game.planet_radius == 55 && game.approach_frame_count == 9) {
                place(4, 1, 100, 60, 3);  // a ship and a missile in flight at the arrival
                place(5, -1, 220, 150, 3);
            }
            const auto next = step();
            if (arrival == 0 && game.approach_state == 2) {
                arrival = frame;
                EXPECT_EQ(game.planet_radius, 56);
                EXPECT_EQ(game.object_size[4], 0);  // the ships are gone
                EXPECT_NE(game.object_size[5], 0);  // the missile carries on
                place(4, 1, 100, 60, 3);  // the arrival does not clear the slots again
            }
            if (arrival != 0 && arrival + 1 == frame) {
                EXPECT_NE(game.object_size[4], 0);
            }
            if (next == game::Entry::level_completed) completion = frame;
        }
        EXPECT_EQ(arrival, c.arrival);
        EXPECT_EQ(completion, c.completion);
        EXPECT_EQ(game.planet_radius, 61);
        EXPECT_EQ(game.approach_stage, 1);
    }
}

TEST_F(ApproachTest, TheCircleStartsAsAPointAndSlidesLeftAsItGrows) {
    game.approach_state = 2;  // keeps the ships away from the circle
    step();
    EXPECT_EQ(machine.screen.pixel(160, 100), 6);
    EXPECT_EQ(play_area_pixels_of(6), 1);

    for (int frame = 2; frame <= 10; ++frame) step();
    EXPECT_EQ(game.planet_radius, 1);
    EXPECT_EQ(machine.screen.pixel(160, 100), 0);  // the old point is erased
    EXPECT_EQ(machine.screen.pixel(159, 100), 6);  // radius 1 around (158,100)
    EXPECT_EQ(machine.screen.pixel(157, 100), 6);
}

TEST_F(ApproachTest, OnAPlanetNothingIsDrawnOrChanged) {
    start_level(2, -1);
    game.planet_radius = 30;
    game.approach_frame_count = 5;

    EXPECT_EQ(step(), game::Entry::flight_frame);

    EXPECT_EQ(game.planet_radius, 30);
    EXPECT_EQ(game.approach_frame_count, 5);
    EXPECT_EQ(game.approach_state, 0);
    EXPECT_EQ(game.approach_stage, 0);
    EXPECT_EQ(play_area_pixels_of(6), 0);
}

}  // namespace
}  // namespace kestravon::testing
