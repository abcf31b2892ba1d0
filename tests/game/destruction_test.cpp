// The planet destruction: the bursts and sparks, the flash cycles with their
// noise and rumble, and what the sequence leaves behind.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdlib>

#include "flight_fixture.h"
#include "random_draws.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

constexpr std::array<std::uint8_t, 16> standard_palette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

bool in_play_area(int x, int y) { return x >= 25 && x <= 285 && y >= 25 && y <= 175; }

class DestructionTest : public FlightFixture {
protected:
    DestructionTest() {
        start_level(2, -1);
        for (int i = 1; i <= 20; ++i) {
            game.star_x[i] = static_cast<Int>(30 + 12 * i);
            game.star_y[i] = static_cast<Int>(40 + 6 * i);
            game.star_colour[i] = i % 2 == 0 ? 7 : 8;
        }
    }
};

struct OutcomeCase {
    Int timer;
    Entry next;
};

class PlanetDestructionTest : public DestructionTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(PlanetDestructionTest, LeavesStandardPaletteStillStarsAndTheOutcome) {
    game.detonator_timer = GetParam().timer;
    game.title_line();
    machine.screen.set_palette(0, 4);  // whatever came before
    machine.screen.set_palette(9, 1);
    machine.screen.set_viewport(25, 25, 285, 175);
    const auto before = machine.screen.pixels();
    const std::uint32_t state = machine.clock.state();

    EXPECT_EQ(game.planet_destruction(), GetParam().next);

    EXPECT_EQ(machine.screen.palette(), standard_palette);
    // Inside the play area only the twenty stars; outside it nothing changed.
    for (int y = 0; y < present::Screen::height; ++y) {
        for (int x = 0; x < present::Screen::width; ++x) {
            const auto pixel = machine.screen.pixel(x, y);
            if (!in_play_area(x, y)) {
                ASSERT_EQ(pixel, before[static_cast<std::size_t>(y * present::Screen::width + x)])
                    << x << "," << y;
            } else if (pixel != 0) {
                const int i = (x - 30) / 12;
                ASSERT_TRUE(i >= 1 && i <= 20 && game.star_x[i] == x && game.star_y[i] == y) << x << "," << y;
                EXPECT_EQ(pixel, game.star_colour[i]);
            }
        }
    }
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(machine.screen.pixel(game.star_x[i], game.star_y[i]), game.star_colour[i]) << "star " << i;
    }
    // 10 bursts of 16 values, 50 sparks of 6, 5 flash cycles of 40 + 2 x 16
    // and 1000 rumble tones.
    EXPECT_EQ(draws_between(state, machine.clock.state()), 160 + 300 + 360 + 1000);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PlanetDestructionTest,
                         ::testing::Values(OutcomeCase{50, Entry::destruction_result},
                                           OutcomeCase{1, Entry::destruction_result},
                                           OutcomeCase{0, Entry::game_over_fade}));

class BurstRingsTest : public DestructionTest, public ::testing::WithParamInterface<int> {
protected:
    // Seeds the generator so that the next burst comes out with `rings`
    // rings: its sixth value (the ring count) is probed on a copy.
    bool seed_for_rings(int rings) {
        for (std::uint64_t s = 0; s < 0x10000; ++s) {
            const double seed = std::bit_cast<double>(s << 32);
            present::RandomClock probe = machine.clock;
            probe.seed_random(seed);
            for (int i = 0; i < 5; ++i) probe.random_unit();
            if (game::round_even(probe.random_unit() * 30.0F) == rings) {
                machine.clock.seed_random(seed);
                return true;
            }
        }
        return false;
    }
};

TEST_P(BurstRingsTest, RingsOutFromTheBurstCentreThenFiveSpikes) {
    const int rings = GetParam();
    ASSERT_TRUE(seed_for_rings(rings));
    game.explosion_burst();
    EXPECT_EQ(game.burst_rings, rings);
    const int colour = game.draw_colour;
    EXPECT_TRUE(colour == 12 || colour == 14) << colour;
    EXPECT_LE(std::abs(game.burst_x - 160), 25);
    EXPECT_LE(std::abs(game.burst_y - 100), 25);
    // Every spike starts at the centre and ends at (165,105).
    EXPECT_EQ(machine.screen.pixel(160, 100), colour);
    EXPECT_EQ(machine.screen.pixel(165, 105), colour);
    play_out_sound();
    // Ring j sounds 100 - j Hz: 99 for the first, 71 for the fifteenth.
    EXPECT_EQ(speaker.sounded(99), rings > 0);
    EXPECT_EQ(speaker.sounded(71), rings == 30);
    EXPECT_FALSE(speaker.sounded(98));  // only odd radii
    if (rings == 30) {
        EXPECT_EQ(machine.screen.pixel(game.burst_x + 1, game.burst_y), colour);
        EXPECT_EQ(machine.screen.pixel(game.burst_x + 29, game.burst_y), colour);
    }
}

INSTANTIATE_TEST_SUITE_P(RingCounts, BurstRingsTest, ::testing::Values(0, 30));

}  // namespace
}  // namespace kestravon::testing
