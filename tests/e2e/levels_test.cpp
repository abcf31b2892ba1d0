// Whole levels: a space level flown to its planet without help, and the level
// choice 9 leading on to a planet level 10 (left without a detonator) and a
// space level 11.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

// The ship flies level 1 without steering or firing; [E] at frame 300 makes
// up for the missiles that strike it. ESC on level 2 ends the game.
constexpr std::string_view space_script = R"(
on level_question key 1
frame 300 key e
on next_level_transition shot completed.png
on level_entry stick 128 128
frame 3 key esc
)";

TEST(SpaceLevel, ApproachReachesThePlanetAt560AndCompletesAt610) {
    HeadlessRun run("space_level");
    ASSERT_EQ(run.run(start_up_script() + std::string(space_script) + exit_script()), 0) << run.error_output();
    const Trace trace = run.trace();
    const std::vector<TraceLine> frames = trace.frames_of(1);
    ASSERT_EQ(frames.size(), 610U);
    bool ships_before_arrival = false;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const TraceLine& frame = frames[i];
        ASSERT_EQ(frame.frame, static_cast<int>(i) + 1);
        // The first space level of the run: one growth step every 10 frames from 0.
        EXPECT_EQ(frame.radius, frame.frame / 10) << "frame " << frame.frame;
        for (const TracedObject& object : frame.objects) {
            if (object.kind != 1) continue;
            EXPECT_EQ(object.slot, 4) << "levels 1 and 2 have one ship slot";
            EXPECT_LT(frame.frame, 560) << "no ship once the planet is reached";
            ships_before_arrival = true;
        }
    }
    EXPECT_TRUE(ships_before_arrival);

    const TraceLine* completed = trace.find("level_completed");
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(completed->level, 1);
    const TraceLine* next = trace.find("level_entry", trace.index_of(completed));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->level, 2);
    EXPECT_EQ(next->mode, -1);

    const Image shot = run.shot("completed.png");
    EXPECT_EQ(text_difference(shot, 11, 12, "Level 1 Completed", 11), "");
    EXPECT_EQ(text_difference(shot, 12, 12, "No Bonus Points", 11), "") << "nothing was shot";
}

// Level 9 by Ctrl-Q to its planet; [ENTER] at once on level 10; a look at
// level 11 and ESC.
constexpr std::string_view level_nine_script = R"(
on level_question key 9
frame 2 key ctrl+q
on level_entry stick 128 128       # level 10
frame 2 key enter
on level_completed shot no_detonator.png
on next_level_transition shot level_10_completed.png
on level_entry stick 128 128       # level 11
frame 2 shot level_11.png
frame 3 key esc
)";

TEST(LevelChoice, NineLeadsToPlanetTenWithoutDetonatorAndSpaceEleven) {
    HeadlessRun run("level_nine");
    ASSERT_EQ(run.run(start_up_script() + std::string(level_nine_script) + exit_script()), 0) << run.error_output();
    const Trace trace = run.trace();
    std::vector<std::pair<int, int>> levels;  // level and mode of each level entry
    for (const TraceLine& line : trace.lines) {
        if (line.entry == "level_entry") levels.emplace_back(line.level, line.mode);
    }
    const std::vector<std::pair<int, int>> expected{{9, 1}, {10, -1}, {11, 1}};
    EXPECT_EQ(levels, expected);

    bool second_ship_slot = false;
    for (const TraceLine& frame : trace.frames_of(9)) {
        for (const TracedObject& object : frame.objects) {
            EXPECT_EQ(object.slot == 5, object.kind == -1) << "the missile, and only it, in slot 5";
            EXPECT_GE(object.slot, 3);
            second_ship_slot = second_ship_slot || object.slot == 3;
        }
    }
    EXPECT_TRUE(second_ship_slot) << "from level 3 on two ship slots";

    // Level 10 is left without [X]: the shrinking planet and no destruction.
    const TraceLine* leave = trace.find("leave_planet");
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->level, 10);
    const TraceLine* completed = trace.find("level_completed", trace.index_of(leave));
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(trace.index_of(completed), trace.index_of(leave) + 1) << "straight to the completion";
    EXPECT_EQ(completed->score, leave->score);
    EXPECT_EQ(text_difference(run.shot("no_detonator.png"), 1, 5, "* No Detonator Was On Planet *", 10), "");
    // 18 characters: round(20 - 9) = 11.
    EXPECT_EQ(text_difference(run.shot("level_10_completed.png"), 11, 11, "Level 10 Completed", 11), "");
    EXPECT_EQ(text_difference(run.shot("level_11.png"), 1, 37, " 11", 6), "");
}

}  // namespace
}  // namespace kestravon::e2e
