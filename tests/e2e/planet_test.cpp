// The planet detonator from [X] to its three outcomes, in one game: on level 2
// [ENTER] comes in the last 50 frames (the planet is destroyed behind the ship,
// +1000 points), on level 4 one frame too early (deactivated), on level 6 not
// at all (the planet blows up with the ship on it and the game ends). Ctrl-Q
// brings each space level to its planet quickly, Ctrl-E shortens the countdown.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

// [X] at frame 5 starts the countdown (400, left at 399 by that frame);
// Ctrl-E at frame 6 sets it to 60 (left at 59). Before frame 5 + k it stands
// at 61 - k: 50 before frame 16, 51 before frame 15, 0 after frame 65.
constexpr std::string_view planet_script = R"(
on level_question key 1
frame 2 key ctrl+q
on level_entry stick 128 128       # level 2: destroyed in time
frame 5 key x
frame 6 key ctrl+e
frame 16 key enter
on level_completed shot destroyed.png
on level_entry stick 128 128       # level 3
frame 2 key ctrl+q
on level_entry stick 128 128       # level 4: deactivated
frame 5 key x
frame 6 key ctrl+e
frame 15 key enter
on level_completed shot deactivated.png
on level_entry stick 128 128       # level 5
frame 2 key ctrl+q
on level_entry stick 128 128       # level 6: detonation
frame 5 key x
frame 6 key ctrl+e
on leave_planet +500 shot detonation.png
)";

class PlanetDetonator : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        run = std::make_unique<HeadlessRun>("planet");
        status = run->run(start_up_script() + std::string(planet_script) + exit_script(), "--wav sound.wav");
        trace = run->trace();
    }
    static void TearDownTestSuite() { run.reset(); }

    // The waypoints from the ship leaving the planet of this level up to the
    // next level entry or title pass, and the last frame before leaving.
    struct Departure {
        std::vector<std::string> entries;
        const TraceLine* leave = nullptr;
        const TraceLine* last_frame = nullptr;
        const TraceLine* end = nullptr;  // the next level_entry or game_start
    };
    static Departure departure(int level) {
        Departure d;
        for (std::size_t i = 0; i < trace.lines.size(); ++i) {
            const TraceLine& line = trace.lines[i];
            if (d.leave == nullptr) {
                if (line.is_frame() && line.level == level) d.last_frame = &line;
                if (line.entry == "leave_planet" && line.level == level) d.leave = &line;
                continue;
            }
            if (line.is_frame()) continue;
            if (line.entry == "level_entry" || line.entry == "game_start") {
                d.end = &line;
                break;
            }
            d.entries.push_back(line.entry);
        }
        return d;
    }

    static inline std::unique_ptr<HeadlessRun> run;
    static inline int status = -1;
    static inline Trace trace;
};

TEST_F(PlanetDetonator, RunEndsNormally) {
    EXPECT_EQ(status, 0) << run->error_output();
    EXPECT_EQ(run->error_output(), "");
}

TEST_F(PlanetDetonator, CountdownStartsAt400AndCtrlEShortensItTo60) {
    const std::vector<TraceLine> frames = trace.frames_of(2);
    ASSERT_GE(frames.size(), 15U);
    EXPECT_EQ(frames[3].detonator, -999) << "frame 4, before [X]";
    EXPECT_EQ(frames[4].detonator, 399) << "frame 5 shows 400 and leaves 399";
    EXPECT_EQ(frames[5].detonator, 59) << "frame 6: Ctrl-E";
    for (std::size_t i = 6; i < 15; ++i) EXPECT_EQ(frames[i].detonator, 59 - static_cast<int>(i - 5)) << i;
}

TEST_F(PlanetDetonator, EnterInTheLastFiftyFramesDestroysThePlanetForAThousandPoints) {
    const Departure d = departure(2);
    ASSERT_NE(d.leave, nullptr);
    ASSERT_NE(d.end, nullptr);
    EXPECT_EQ(d.last_frame->detonator, 50);
    const std::vector<std::string> expected{"planet_destruction", "destruction_result", "level_completed",
                                            "next_level_transition"};
    EXPECT_EQ(d.entries, expected);
    const TraceLine* completed = trace.find("level_completed", trace.index_of(d.leave));
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->score, d.leave->score + 100);

    const Image shot = run->shot("destroyed.png");
    EXPECT_EQ(text_difference(shot, 6, 10, "Destruction of Planet", 14), "");
    EXPECT_EQ(text_difference(shot, 7, 12, "Bonus 1000 points", 14), "");
}

TEST_F(PlanetDetonator, EnterOneFrameEarlierFindsTheDetonatorDeactivated) {
    const Departure d = departure(4);
    ASSERT_NE(d.leave, nullptr);
    ASSERT_NE(d.end, nullptr);
    EXPECT_EQ(d.last_frame->detonator, 51);
    const std::vector<std::string> expected{"level_completed", "next_level_transition"};
    EXPECT_EQ(d.entries, expected);
    EXPECT_EQ(d.end->score, d.leave->score) << "no planet bonus";
    EXPECT_EQ(text_difference(run->shot("deactivated.png"), 1, 5, "* Detonator Was Deactivated * ", 10), "");
}

TEST_F(PlanetDetonator, CountdownRunningOutDestroysThePlanetWithTheShip) {
    const Departure d = departure(6);
    ASSERT_NE(d.leave, nullptr);
    ASSERT_NE(d.end, nullptr);
    EXPECT_EQ(d.last_frame->frame, 65);
    EXPECT_EQ(d.last_frame->detonator, 0);
    const std::vector<std::string> expected{"planet_destruction", "game_over_fade"};
    EXPECT_EQ(d.entries, expected);
    EXPECT_EQ(d.end->entry, "game_start");
    EXPECT_EQ(d.end->score, d.leave->score) << "no bonus, the score is kept for the title";

    EXPECT_EQ(text_difference(run->shot("detonation.png"), 13, 15, "DETONATION", 12), "");
    // The 50 Hz rumble of the detonation sounds while the word stands.
    const Wav wav = run->wav("sound.wav");
    EXPECT_NEAR(wav.frequency(d.leave->t + 100, d.leave->t + 500), 50.0, 3.0);
}

}  // namespace
}  // namespace kestravon::e2e
