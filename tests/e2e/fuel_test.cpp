// The two fuel endings of a game and the edge between them: [E] filling the
// tank to exactly 200 is accepted, one unit more overflows it and the ship is
// lost; fuel falling below 0 loses the ship at the end of that frame.
//
// Both runs play the first level of the program, where the burn counter
// starts at 0: holding the button from frame 1 costs 2 units a frame, and one
// unit burns at frames 15 and 30. Missiles cannot strike before frame 50.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

const TraceLine& frame_of(const std::vector<TraceLine>& frames, int n) { return frames.at(static_cast<std::size_t>(n - 1)); }

// Firing in frames 1..23 leaves 200 - 46 - 1 = 153; [E] adds 47.
constexpr std::string_view full_tank_script = R"(
on level_question key 1
frame 1 button 1 down
frame 24 button 1 up
after 0 key e              # 153 + 47 = 200: accepted
frame 25 key e             # the reserve is used up: nothing
frame 26 key ctrl+w        # fuel 10
frame 27 button 1 down     # 8, 6, 4, 1 (burn at 30), -1
on ship_lost button 1 up
)";

TEST(Fuel, TankFilledToTwoHundredIsAcceptedAndRunningDryLosesTheShip) {
    HeadlessRun run("full_tank");
    ASSERT_EQ(run.run(start_up_script() + std::string(full_tank_script) + exit_script()), 0)
        << run.error_output();
    const Trace trace = run.trace();
    const std::vector<TraceLine> frames = trace.frames_of(1);
    ASSERT_EQ(frames.size(), 31U);
    EXPECT_EQ(frame_of(frames, 23).fuel, 153);
    EXPECT_EQ(frame_of(frames, 24).fuel, 200);
    EXPECT_EQ(frame_of(frames, 25).fuel, 200) << "[E] works once a level";
    EXPECT_EQ(frame_of(frames, 26).fuel, 10) << "Ctrl-W";
    EXPECT_EQ(frame_of(frames, 30).fuel, 1);
    EXPECT_EQ(frame_of(frames, 31).fuel, -1);

    const TraceLine* lost = trace.find("ship_lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->t, frame_of(frames, 31).t) << "lost at the end of the frame that went below 0";
    const TraceLine* fade = trace.find("game_over_fade", trace.index_of(lost));
    ASSERT_NE(fade, nullptr);
    const TraceLine* title = trace.find("game_start", trace.index_of(fade));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->score, lost->score);
}

// Firing in frames 1..22 leaves 155, the burn at frame 30 154; [E] gives 201.
constexpr std::string_view overflow_script = R"(
on level_question key 1
frame 1 button 1 down
frame 23 button 1 up
frame 31 key e
on ship_lost shot overflow.png
)";

// Number of separate stretches of about hz between the two moments.
int bursts(const Wav& wav, double from_ms, double to_ms, double hz) {
    int count = 0;
    bool inside = false;
    for (double t = from_ms; t < to_ms; t += 25) {
        const bool sounding = std::abs(wav.frequency(t, t + 25) - hz) < hz * 0.1;
        if (sounding && !inside) ++count;
        inside = sounding;
    }
    return count;
}

TEST(Fuel, OneUnitMoreOverflowsTheTankWithThreeWarningBeeps) {
    HeadlessRun run("overflow");
    ASSERT_EQ(run.run(start_up_script() + std::string(overflow_script) + exit_script(),
                      "--wav sound.wav"),
              0)
        << run.error_output();
    const Trace trace = run.trace();
    const std::vector<TraceLine> frames = trace.frames_of(1);
    ASSERT_EQ(frames.size(), 31U);
    EXPECT_EQ(frame_of(frames, 30).fuel, 154);
    EXPECT_EQ(frame_of(frames, 31).fuel, 201);
    const TraceLine* lost = trace.find("ship_lost");
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->t, frame_of(frames, 31).t) << "lost at once, in the frame of [E]";

    EXPECT_EQ(text_difference(run.shot("overflow.png"), 1, 6, "* CAUTION!  Fuel Overflow *", 10), "");
    // The [E] tone, then 500 Hz three times with pauses, before the crash scene.
    const Wav wav = run.wav("sound.wav");
    EXPECT_EQ(bursts(wav, lost->t, lost->t + 1700, 1500), 1);
    EXPECT_EQ(bursts(wav, lost->t, lost->t + 1700, 500), 3);
}

}  // namespace
}  // namespace kestravon::e2e
