// The values a level starts from, and the star field launched from the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/game_fixture.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

// Checks what level_set_up leaves in the game state, on the screen and in the sound mode before
// the first flight frame. Each test goes through set_up, which stores the level and flight mode in
// the game before the call, as level_set_up takes no arguments, and hands back the entry it
// returns. Where a value must be reset, the test first plants a different one, so a field that
// set-up leaves alone shows as a failure. Others check the launch of the 50 stars, whose places,
// steps and colours come from the random clock.
class LevelSetUpTest : public GameFixture {
protected:
    LevelSetUpTest() { machine.screen.enter_graphics_mode(); }

    Entry set_up(int level) {
        game.level = static_cast<Int>(level);
        game.flight_mode = level % 2 == 1 ? 1 : -1;
        return game.level_set_up();
    }
};

TEST_F(LevelSetUpTest, StartsEveryLevelFromItsOwnValues) {
    struct Case {
        int level, emergency_fuel, first_object_slot;
    };
    // The emergency fuel is 50 less 3 per level: 47 at level 1, 50 - 48 = 2 at level 16, and -1 at
    // level 17, where it is not held at zero. The first object slot drops from 4 to 3 at level 3.
    const Case cases[] = {{1, 47, 4}, {2, 44, 4}, {3, 41, 3}, {9, 23, 3}, {16, 2, 3}, {17, -1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // What the level before may have left behind.
        game.fuel = 3;
        game.cursor_x = game.cursor_y = 30;
        game.detonator_timer = 12;
        game.detonator_released = 1;
        game.timer_shown = 7;
        game.planet_radius = 40;
        game.approach_state = 2;
        game.approach_stage = 1;
        game.hit_bonus = 9;
        game.object_size.fill(5);
        game.score = 123;
        game.score_shown = game.fuel_shown = 55;
        game.fuel_frame_count = 4;
        game.approach_frame_count = 6;
        game.object_angle[5] = 81;
        game.frame_number = 300;

        EXPECT_EQ(set_up(c.level), Entry::flight_frame);
        EXPECT_EQ(game.emergency_fuel, c.emergency_fuel);
        EXPECT_EQ(game.first_object_slot, c.first_object_slot);
        EXPECT_EQ(game.fuel, 200);
        EXPECT_EQ(game.cursor_x, 160);
        EXPECT_EQ(game.cursor_y, 100);
        EXPECT_EQ(game.detonator_timer, -999);
        EXPECT_EQ(game.detonator_released, 0);
        EXPECT_EQ(game.timer_shown, 0);
        EXPECT_EQ(game.planet_radius, 0);
        EXPECT_EQ(game.approach_state, 0);
        EXPECT_EQ(game.approach_stage, 0);
        EXPECT_EQ(game.hit_bonus, 0);
        EXPECT_EQ(game.star_speed, 15);
        EXPECT_EQ(game.score_shown, -1);  // the first frame draws score and gauge afresh
        EXPECT_EQ(game.fuel_shown, -1);
        EXPECT_EQ(game.frame_number, 0);
        for (int slot = 1; slot <= 5; ++slot) EXPECT_EQ(game.object_size[slot], 0) << slot;
        // Kept from one level to the next.
        EXPECT_EQ(game.score, 123);
        EXPECT_EQ(game.fuel_frame_count, 4);
        EXPECT_EQ(game.approach_frame_count, 6);
        EXPECT_EQ(game.object_angle[5], 81);
    }
}

TEST_F(LevelSetUpTest, LeavesThePlayViewportAndBackgroundMusic) {
    // Colour 9 over the whole screen makes a pixel drawn by set-up in another colour stand out.
    // "MF" selects foreground music, so the check below needs set-up to switch it back.
    machine.screen.fill_box(0, 0, 319, 199, 9);
    machine.sound.play_music("MF");
    set_up(1);
    const auto& viewport = machine.screen.viewport();
    EXPECT_EQ(viewport.x_min, 25);
    EXPECT_EQ(viewport.y_min, 25);
    EXPECT_EQ(viewport.x_max, 285);
    EXPECT_EQ(viewport.y_max, 175);
    EXPECT_FALSE(machine.sound.foreground());
    // The bottom strip is cleared; nothing else is drawn, not even a star.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            // An assertion rather than an expectation, so one wrong pixel ends the test instead of
            // reporting up to 64000 of them.
            ASSERT_EQ(machine.screen.pixel(x, y), y >= 188 ? 0 : 9) << x << "," << y;
        }
    }
}

TEST_F(LevelSetUpTest, LaunchesFiftyStarsWithNonZeroStepsFiveStepsOut) {
    for (const int level : {1, 2}) {
        for (const double seed : {0.0, 1.0, 43210.57, 86399.99}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
            machine.clock.seed_random(seed);
            set_up(level);
            for (int i = 1; i <= 50; ++i) {
                SCOPED_TRACE(i);
                const int dx = game.star_dx[i], dy = game.star_dy[i];
                EXPECT_NE(dx, 0);
                EXPECT_LE(std::abs(dx), 15);
                if (level == 2) {  // a planet: every star rises
                    EXPECT_GE(dy, -8);
                    EXPECT_LE(dy, -1);
                } else {
                    EXPECT_NE(dy, 0);
                    EXPECT_LE(std::abs(dy), 15);
                }
                // A star starts five steps from the centre (160, 100). Steps of up to 15 put x
                // between 85 and 235 and, in space, y between 25 and 175, the top and bottom rows
                // of the play viewport.
                EXPECT_EQ(game.star_x[i], 160 + 5 * dx);
                EXPECT_EQ(game.star_y[i], 100 + 5 * dy);
                const int colour = game.star_colour[i];
                EXPECT_TRUE(colour == 8 || colour == 7 || colour == 15) << colour;
            }
        }
    }
}

TEST_F(LevelSetUpTest, StarColoursFollowTheirChances) {
    // Classes 1 and 3 come up a quarter of the time each, class 2 half.
    int counts[16] = {};
    // Twenty launches of 50 stars give 1000 draws, hence the expected 250, 500 and 250. The margin
    // of 60 is nearly four standard deviations, about 16 for the middle count.
    for (int run = 0; run < 20; ++run) {
        set_up(1);
        for (int i = 1; i <= 50; ++i) ++counts[game.star_colour[i]];
    }
    EXPECT_NEAR(counts[8], 250, 60);
    EXPECT_NEAR(counts[7], 500, 60);
    EXPECT_NEAR(counts[15], 250, 60);
}

TEST_F(LevelSetUpTest, RelaunchKeepsTheColour) {
    set_up(2);
    game.star_colour[4] = 8;
    // No launch can put a star at x 10, since the lowest is 160 - 75 = 85, so the star must really
    // have been placed again.
    game.star_x[4] = 10;
    game.relaunch_star(4);
    EXPECT_EQ(game.star_colour[4], 8);
    EXPECT_EQ(game.star_x[4], 160 + 5 * game.star_dx[4]);
    EXPECT_LT(game.star_dy[4], 0);
}

}  // namespace
}  // namespace kestravon::testing
