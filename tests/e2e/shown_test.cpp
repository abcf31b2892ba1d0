// What the display showed while the player steers and fires (--shown and
// the script's `shown`), against screen memory at the same moments (`shot`).
// The flight frame draws the cross at its start and erases it a few
// milliseconds later when the stick is held, and the beams stay only while a
// shot's tones are queued: screen memory rarely holds the cross, the
// display's refreshes mostly show it.
#include <gtest/gtest.h>

#include <string>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

constexpr std::uint32_t cross_green = 0x00AA00;  // colour 2
constexpr std::uint32_t beam_yellow = 0xFFFF55;  // colour 14

// The cross: two diagonals of 7 pixels in colour 2. Held to the right, it
// stops at the play area's right edge, which clips its right half: its left
// half is enough.
bool has_cross(const Image& image) {
    for (int cy = 28; cy <= 172; ++cy) {
        for (int cx = 28; cx <= 285; ++cx) {
            bool seen = true;
            for (int d = 0; d <= 3 && seen; ++d) {
                seen = image.at(cx - d, cy + d) == cross_green && image.at(cx - d, cy - d) == cross_green;
            }
            if (seen) return true;
        }
    }
    return false;
}

// The left beam leaves the play area's bottom-left corner as a dotted line.
bool has_left_beam(const Image& image) {
    int dots = 0;
    for (int y = 140; y <= 175; ++y) {
        for (int x = 25; x <= 60; ++x) dots += image.at(x, y) == beam_yellow ? 1 : 0;
    }
    return dots >= 5;
}

// Pictures every 23 ms: not a multiple of the refresh or frame period, so
// the moments fall on every phase of both.
constexpr int pictures = 40;

std::string pictures_every_23_ms(const std::string& prefix) {
    std::string lines;
    for (int i = 0; i < pictures; ++i) {
        const std::string n = std::to_string(i);
        lines += "after " + std::string(i == 0 ? "200" : "23") + " shown " + prefix + "_shown_" + n + ".png\n";
        lines += "after 0 shot " + prefix + "_memory_" + n + ".png\n";
    }
    return lines;
}

template <typename Seen>
int count(const HeadlessRun& run, const std::string& prefix, const std::string& kind, Seen seen) {
    int n = 0;
    for (int i = 0; i < pictures; ++i) {
        const Image image = run.shot(prefix + "_" + kind + "_" + std::to_string(i) + ".png");
        EXPECT_EQ(image.width, 320) << prefix << " " << kind << " " << i;
        if (image.width == 320 && seen(image)) ++n;
    }
    return n;
}

TEST(Shown, TheDisplayShowsTheCrossWhileSteeringAndTheBeamsWhileFiring) {
    HeadlessRun run("shown");
    const std::string script = "on level_question key 1\nframe 5 stick 255 128\n" + pictures_every_23_ms("steer") +
                               "after 0 button 1 down\n" + pictures_every_23_ms("fire") +
                               "after 0 button 1 up\nafter 0 stick 128 128\nafter 100 key esc\n";
    ASSERT_EQ(run.run(start_up_script() + script + exit_script()), 0) << run.error_output();

    const int cross_shown = count(run, "steer", "shown", has_cross);
    const int cross_in_memory = count(run, "steer", "memory", has_cross);
    EXPECT_GE(cross_shown, pictures / 2) << "in memory " << cross_in_memory;
    EXPECT_GT(cross_shown, cross_in_memory);

    const int beams_shown = count(run, "fire", "shown", has_left_beam);
    EXPECT_GT(beams_shown, pictures / 2) << "in memory " << count(run, "fire", "memory", has_left_beam);
}

// The display runs from the start of the run, as the window's does: a
// capture asked for alone is the same picture of the same refresh as one
// asked for among many (level 3, firing while the ships come closer).
TEST(Shown, ACaptureAloneIsThePictureOfTheSameRefreshInAChain) {
    const std::string script = start_up_script() +
                               "on level_question key 3\nframe 5 stick 255 0\nframe 10 button 1 down\n"
                               "frame 60 button 1 up\nafter 0 key esc\n" +
                               exit_script();
    const auto shown_at = [](int ms, const std::string& name) {
        return " --shown " + std::to_string(ms) + ":" + name + "_" + std::to_string(ms) + ".png";
    };
    HeadlessRun chain("shown_chain");
    std::string captures;
    for (int ms = 12000; ms <= 12600; ms += 23) captures += shown_at(ms, "chain");
    ASSERT_EQ(chain.run(script, captures), 0) << chain.error_output();
    for (const int ms : {12000, 12092, 12506}) {
        SCOPED_TRACE(ms);
        HeadlessRun lone("shown_lone");
        ASSERT_EQ(lone.run(script, shown_at(ms, "lone")), 0) << lone.error_output();
        const std::string name = "_" + std::to_string(ms) + ".png";
        EXPECT_EQ(lone.shot("lone" + name).width, 320);
        EXPECT_TRUE(read_bytes(lone.folder() / ("lone" + name)) == read_bytes(chain.folder() / ("chain" + name)));
    }
}

}  // namespace
}  // namespace kestravon::e2e
