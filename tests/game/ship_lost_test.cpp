// The loss of the ship: the crash scene in space and on a planet, the flash
// passes that ENTER cuts short, and the fade back to the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "flight_fixture.h"
#include "random_draws.h"
#include "support/pixel_art.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

constexpr std::array<std::uint8_t, 16> standard_palette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

class ShipLostTest : public FlightFixture {
protected:
    void press(char character) { machine.input.push_key({static_cast<std::uint8_t>(character), 0}); }
};

TEST_F(ShipLostTest, CrashGroundIsTheGroundLineAndAMountainThatMovesLeft) {
    machine.screen.set_viewport(0, 0, 319, 199);
    game.crash_mountain_x = 100;
    game.draw_crash_ground(14);
    EXPECT_TRUE(pixels_match(machine.screen, 99, 158, {"0000000000000000E00000000000000000"}));
    EXPECT_TRUE(pixels_match(machine.screen, 99, 166, {"00000000E000000000000000E000000000"}));
    EXPECT_TRUE(pixels_match(machine.screen, 24, 173, {"06"}));
    EXPECT_TRUE(pixels_match(machine.screen, 97, 173, {"666E66666666666666666666666666666E666"}));
    EXPECT_TRUE(pixels_match(machine.screen, 285, 173, {"60"}));

    game.move_crash_mountain(5);
    EXPECT_EQ(game.crash_mountain_x, 95);
    EXPECT_TRUE(pixels_match(machine.screen, 99, 158, {"00000000000E00000000000000000"}));
    EXPECT_TRUE(pixels_match(machine.screen, 94, 173, {"6E66666666666666666666666666666E666"}));
    EXPECT_EQ(pixels_of(14), 31);  // the new mountain alone: two slopes of 16 sharing the peak
}

struct SceneCase {
    int mode;               // 1 space, -1 planet
    const char* keys;       // waiting before the scene starts
    int flash_passes;       // passes run
    Int flash_count;        // crash_flash_count at the end
};

class CrashSceneTest : public ShipLostTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(CrashSceneTest, FlyByExplosionFlashPassesAndRumble) {
    const SceneCase& c = GetParam();
    start_level(2, c.mode);
    game.score = 37;
    for (const char* k = c.keys; *k != '\0'; ++k) press(*k);
    const std::uint32_t state = machine.clock.state();

    EXPECT_EQ(game.ship_lost(), Entry::game_over_fade);

    EXPECT_EQ(game.crash_flash_count, c.flash_count);
    // The fly-by counts 166 down to 158 in both scenes; on a planet each
    // flash pass moves the mountain 5 further.
    const int mountain_x = c.mode == -1 ? 158 - 5 * c.flash_passes : 158;
    EXPECT_EQ(game.crash_mountain_x, mountain_x);
    // The ground line (colour 6) only on a planet; nothing else draws in 6.
    const int ground = play_area_pixels_of(6);
    if (c.mode == 1) {
        EXPECT_EQ(ground, 0);
    } else {
        EXPECT_GT(ground, 200);
    }
    // Stars scrolled off the left edge come back on the right.
    for (int i = 1; i <= 20; ++i) {
        EXPECT_GE(game.star_x[i], 25);
        EXPECT_LE(game.star_x[i], 285);
    }
    // As the fly-by and the last flash pass leave it, until the fade.
    EXPECT_EQ(machine.screen.palette()[4], 13);
    EXPECT_EQ(machine.screen.palette()[14], 4);
    EXPECT_EQ(machine.screen.palette()[12], 15);
    EXPECT_EQ(machine.screen.palette()[0], 0);
    EXPECT_EQ(machine.screen.viewport().x_min, 25);
    EXPECT_EQ(game.score, 37);
    // 40 star places, 10 bursts of 16 values, 20 sparks of 6, 60 clicks a
    // pass and 1000 rumble tones.
    EXPECT_EQ(draws_between(state, machine.clock.state()), 40 + 160 + 120 + 60 * c.flash_passes + 1000);
}

INSTANTIATE_TEST_SUITE_P(Scenes, CrashSceneTest,
                         ::testing::Values(SceneCase{1, "", 19, 20}, SceneCase{-1, "", 19, 20},
                                           SceneCase{1, "\r", 1, 1}, SceneCase{-1, "ab\r", 3, 3},
                                           SceneCase{1, "a b", 19, 20}));

TEST_F(ShipLostTest, ShipDrawnInSideViewBeforeTheExplosion) {
    // A picture of the screen at the first host sync of the fly-by, when the
    // exhaust has turned light magenta.
    class Snapshot final : public present::SyncHook {
    public:
        explicit Snapshot(const present::Screen& s) : screen(s) {}
        void sync(present::Nanoseconds) override {
            if (taken || screen.palette()[4] != 13) return;
            pixels = screen.pixels();
            taken = true;
        }
        const present::Screen& screen;
        bool taken = false;
        std::array<std::uint8_t, present::Screen::width * present::Screen::height> pixels{};
    } snapshot(machine.screen);
    start_level(1, 1);
    machine.set_sync_hook(&snapshot);
    game.ship_lost();
    machine.set_sync_hook(nullptr);
    ASSERT_TRUE(snapshot.taken);
    const auto at = [&](int x, int y) { return snapshot.pixels[static_cast<std::size_t>(y * 320 + x)]; };
    EXPECT_EQ(at(141, 101), 10);  // the outline's first step
    EXPECT_EQ(at(170, 105), 10);  // the nose
    EXPECT_EQ(at(150, 111), 10);  // the underside
    EXPECT_EQ(at(137, 106), 10);  // the tail
    // The unit drawn in colour 0 covers the outline's start and end point.
    EXPECT_EQ(at(140, 100), 0);
    EXPECT_EQ(at(139, 100), 0);
    EXPECT_EQ(at(126, 107), 4);  // the tip of the exhaust flame
    EXPECT_EQ(at(135, 108), 4);
}

TEST_F(ShipLostTest, GameOverFadeWaitsForTheQueueAndReturnsToTheTitleWithTheScore) {
    game.score = 37;
    machine.screen.fill_box(30, 30, 60, 60, 9);
    machine.screen.set_palette(4, 13);
    machine.screen.set_palette(14, 4);
    machine.screen.set_palette(12, 15);
    for (int i = 0; i < 10; ++i) machine.sound.play_tone(300, 5);  // background: queued
    const present::Nanoseconds start = machine.time.now();
    const std::uint64_t changes = machine.screen.palette_changes();

    EXPECT_EQ(game.game_over_fade(), Entry::game_start);

    // Nine of the ten 5-tick tones (2.5 s) had to start before the fade.
    EXPECT_GE(machine.time.now() - start, 2 * present::ns_per_second);
    EXPECT_TRUE(machine.sound.foreground());
    EXPECT_EQ(machine.screen.palette(), standard_palette);
    // The four sweeps of attributes 1..15 and the restore: 15 changes each,
    // less the two entries that were white already (12 and 15).
    EXPECT_EQ(machine.screen.palette_changes() - changes, 15 * 5 - 2);
    const auto& pixels = machine.screen.pixels();
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; }));
    EXPECT_EQ(game.score, 37);
}

TEST_F(ShipLostTest, ShipLossRunsThroughTheFadeToTheTitle) {
    game.score = 12;
    EXPECT_EQ(game.run_entry(Entry::ship_lost), Entry::game_over_fade);
    EXPECT_EQ(game.run_entry(Entry::game_over_fade), Entry::game_start);
    EXPECT_EQ(observer.waypoints, (std::vector<std::string>{"ship_lost", "game_over_fade"}));
    EXPECT_EQ(machine.screen.palette(), standard_palette);
    EXPECT_EQ(game.score, 12);
}

}  // namespace
}  // namespace kestravon::testing
