// Enemy ships and the enemy missile: growth, spin, movement, leaving,
// impact, launch and spawn.
#include <gtest/gtest.h>

#include <algorithm>

#include "flight_fixture.h"

namespace kestravon::testing {
namespace {

class ObjectsTest : public FlightFixture {
protected:
    ObjectsTest() { game.approach_state = 2; }  // no new ships unless a test wants them

    // One object step; the fuel is topped up so no impact ends the game.
    game::Entry step() {
        game.fuel = 200;
        game.fuel_frame_count = 0;
        return game.object_step();
    }

    // Frames until the object in the slot next grows.
    int frames_to_grow(int slot) {
        const int size = game.object_size[slot];
        for (int frame = 1; frame <= 20; ++frame) {
            step();
            if (game.object_size[slot] != size) return frame;
        }
        return 0;
    }
};

struct GrowthCase {
    int level, kind;
    int period;
};

TEST_F(ObjectsTest, GrowthPeriodShortensWithTheLevel) {
    const GrowthCase cases[] = {
        {1, 1, 6}, {1, -1, 8}, {9, 1, 3}, {9, -1, 5}, {18, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " kind " << c.kind);
        start_level(c.level, 1);
        const int slot = c.kind == 1 ? 4 : 5;
        place(slot, c.kind, 40, 100, 1);
        EXPECT_EQ(frames_to_grow(slot), c.period);
        EXPECT_EQ(game.object_size[slot], 3);
        EXPECT_EQ(frames_to_grow(slot), c.period);
        EXPECT_EQ(game.object_size[slot], 5);
    }
}

struct SpinCase {
    int kind, size, angle;
    int turned;
    int whine;  // Hz, 0 for none
};

TEST_F(ObjectsTest, ShipsTurnOnceAndWhineWhenLargeWhileMissilesSpin) {
    const SpinCase cases[] = {
        {1, 5, 10, 11, 0},       {1, 7, 10, 35, 2450},  {1, 7, 0, 25, 2500},
        {1, 7, 340, 358, 800},   {1, 7, 358, 358, 710}, {-1, 3, 241, 321, 0},
        {-1, 3, 321, 1, 0},      {-1, 3, 278, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " size " << c.size << " angle " << c.angle);
        start_level(1, 1);
        speaker.divisors.clear();
        const int slot = c.kind == 1 ? 4 : 5;
        place(slot, c.kind, 120, 100, c.size, 0, c.angle);
        if (c.kind == 1) place(5, -1, 200, 60, 1);  // keeps the ship from launching
        step();
        play_out_sound();
        EXPECT_EQ(game.object_angle[slot], c.turned);
        if (c.whine != 0) {
            EXPECT_TRUE(speaker.sounded(c.whine));
        } else {
            EXPECT_TRUE(speaker.divisors.empty() ||
                        std::all_of(speaker.divisors.begin(), speaker.divisors.end(),
                                    [](auto d) { return d == 0 || d == present::Sound::silent_divisor; }));
        }
    }
}

struct MoveCase {
    int mode, kind, x, y, size;
    int moved_x, moved_y;
};

TEST_F(ObjectsTest, ShipsDriftAwayFromTheCentreLinesAndMissilesFromTheHorizon) {
    const MoveCase cases[] = {
        {1, 1, 100, 90, 5, 102, 89},     // step 0.5 + 1.25 to the right, 1.25 up
        {1, 1, 200, 100, 1, 201, 100},   // always right in space
        {-1, 1, 150, 110, 5, 148, 111},  // left of 160 on a planet: to the left
        {-1, 1, 160, 100, 1, 161, 100},
        {1, -1, 100, 90, 3, 100, 90},    // the missile stands still in space
        {-1, -1, 100, 99, 3, 100, 98},
        {-1, -1, 100, 100, 3, 100, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " kind " << c.kind << " at " << c.x << "," << c.y);
        start_level(1, c.mode);
        const int slot = c.kind == 1 ? 4 : 5;
        place(slot, c.kind, c.x, c.y, c.size);
        step();
        EXPECT_EQ(game.object_x[slot], c.moved_x);
        EXPECT_EQ(game.object_y[slot], c.moved_y);
    }
}

struct LeaveCase {
    int x, y, size, grow_count;
    bool live;
};

TEST_F(ObjectsTest, ShipsLeaveTheFieldOrAtSize25WithoutBeingDrawn) {
    const LeaveCase cases[] = {
        {284, 100, 1, 0, true},  {285, 100, 1, 0, false},  // moves to 285, 286
        {100, 190, 1, 0, true},  {100, 191, 1, 0, false},  // the limit is below the play area
        {100, 26, 3, 0, true},   {100, 25, 3, 0, false},   // moves up to 25, 24
        {100, 100, 21, 5, true}, {100, 100, 23, 5, false}, // grows to 23, 25
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "at " << c.x << "," << c.y << " size " << c.size);
        start_level(1, 1);
        machine.screen.fill_box(25, 25, 285, 175, 0);
        place(4, 1, c.x, c.y, c.size, c.grow_count);
        place(5, -1, 30, 170, 1);  // keeps the ship from launching
        step();
        EXPECT_EQ(game.object_size[4] != 0, c.live);
        if (c.size > 20) {
            EXPECT_EQ(play_area_pixels_of(11) > 0, c.live);
        }
    }
}

TEST_F(ObjectsTest, AnInvisibleShipBelowThePlayAreaStaysLive) {
    place(4, 1, 100, 180, 1);
    place(5, -1, 30, 170, 1);
    step();
    EXPECT_EQ(game.object_size[4], 1);
    EXPECT_EQ(play_area_pixels_of(11), 0);
}

TEST_F(ObjectsTest, AMissileImpactCostsExactly15FuelEvenBelowZero) {
    for (const int fuel : {100, 10}) {
        SCOPED_TRACE(::testing::Message() << "fuel " << fuel);
        start_level(1, 1);
        place(5, -1, 150, 90, 11, 7);  // grows to 13 in this frame
        game.fuel = static_cast<game::Int>(fuel);
        game.fuel_frame_count = 0;
        const auto changes = machine.screen.palette_changes();

        const auto next = game.object_step();

        EXPECT_EQ(game.object_size[5], 0);
        EXPECT_EQ(game.fuel, fuel - 15);
        EXPECT_EQ(machine.screen.palette_changes() - changes, 3U);  // yellow, light red, black
        EXPECT_EQ(machine.screen.palette()[0], 0);
        EXPECT_EQ(next, fuel - 15 < 0 ? game::Entry::ship_lost : game::Entry::flight_frame);
    }
}

TEST_F(ObjectsTest, AShipLaunchesOneMissileAtATime) {
    start_level(100, 1);  // (5 + level) in 100: a launch in every frame
    place(4, 1, 30, 100, 1);
    game.object_angle[5] = 81;

    step();
    // Launched where the ship moved to, then stepped in the same pass.
    EXPECT_EQ(game.object_kind[5], -1);
    EXPECT_EQ(game.object_x[5], game.object_x[4]);
    EXPECT_EQ(game.object_y[5], 100);
    EXPECT_EQ(game.object_size[5], 3);
    EXPECT_EQ(game.object_angle[5], 161);  // keeps the angle of the last missile

    place(4, 1, 30, 100, 1);
    game.object_x[5] = 200;
    step();
    EXPECT_EQ(game.object_x[5], 200);
    EXPECT_EQ(game.object_size[5], 5);
}

struct SpawnCase {
    int mode, radius, first_slot;
    int low_x, high_x;
};

TEST_F(ObjectsTest, ShipsAreBornAtThePlanetCentreOrNearTheHorizon) {
    const SpawnCase cases[] = {
        {1, 0, 3, 160, 160},
        {1, 20, 4, 120, 120},
        {-1, 20, 3, 110, 210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " radius " << c.radius);
        start_level(100, c.mode);  // a spawn in every empty slot
        game.approach_state = 0;
        game.planet_radius = static_cast<game::Int>(c.radius);
        game.first_object_slot = static_cast<game::Int>(c.first_slot);
        int lowest_x = 999, highest_x = -999, lowest_y = 999, highest_y = -999;
        for (int trial = 0; trial < 40; ++trial) {
            game.object_size.fill(0);
            step();
            EXPECT_EQ(game.object_size[5], 0);
            for (int slot = 1; slot <= 4; ++slot) {
                if (slot < c.first_slot) {
                    EXPECT_EQ(game.object_size[slot], 0);
                    continue;
                }
                EXPECT_EQ(game.object_size[slot], 1);
                EXPECT_EQ(game.object_kind[slot], 1);
                EXPECT_EQ(game.object_angle[slot], 0);
                EXPECT_EQ(game.object_grow_count[slot], 0);
                lowest_y = std::min<int>(lowest_y, game.object_y[slot]);
                highest_y = std::max<int>(highest_y, game.object_y[slot]);
                lowest_x = std::min<int>(lowest_x, game.object_x[slot]);
                highest_x = std::max<int>(highest_x, game.object_x[slot]);
            }
        }
        EXPECT_GE(lowest_x, c.low_x);
        EXPECT_LE(highest_x, c.high_x);
        EXPECT_GE(lowest_y, 97);
        EXPECT_LE(highest_y, 103);
        // Spread over the range, not stuck at one value.
        EXPECT_GT(highest_y - lowest_y, 2);
        if (c.high_x > c.low_x) {
            EXPECT_GT(highest_x - lowest_x, (c.high_x - c.low_x) / 2);
        }
        EXPECT_EQ(play_area_pixels_of(11), 0);  // not drawn before the next frame
    }
}

struct DrawCase {
    const char* what;
    int level, mode, approach_state;
    int ship_x, ship_size, missile_size, missile_grow_count;  // size 0: slot empty
    int draws;
};

TEST_F(ObjectsTest, RandomValuesAreDrawnWhetherOrNotTheyAreUsed) {
    const DrawCase cases[] = {
        // Every slot draws its spawn chance, live or empty, the missile's too.
        {"empty slots", 1, 1, 2, 0, 0, 0, 0, 2},
        // Every object drawn again draws its launch chance, the missile too.
        {"ship and missile", 1, 1, 2, 100, 3, 3, 0, 4},
        {"ship leaving", 1, 1, 2, 285, 1, 0, 0, 2},
        {"impact: 100 clicks", 1, 1, 2, 0, 0, 11, 7, 102},
        // A ship born draws its y, on a planet also its x.
        {"two ships born in space", 100, 1, 0, 0, 0, 0, 0, 7},
        {"two ships born on a planet", 100, -1, 0, 0, 0, 0, 0, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start_level(c.level, c.mode);
        game.approach_state = static_cast<game::Int>(c.approach_state);
        if (c.ship_size != 0) place(4, 1, c.ship_x, 100, c.ship_size);
        if (c.missile_size != 0) place(5, -1, 200, 60, c.missile_size, c.missile_grow_count);
        const auto random_state = machine.clock.state();
        step();
        EXPECT_EQ(draws_between(random_state, machine.clock.state()), c.draws);
    }
}

TEST_F(ObjectsTest, NoShipIsBornOnceThePlanetIsReached) {
    start_level(100, 1);
    game.approach_state = 2;
    step();
    for (int slot = 3; slot <= 5; ++slot) EXPECT_EQ(game.object_size[slot], 0);
}

}  // namespace
}  // namespace kestravon::testing
