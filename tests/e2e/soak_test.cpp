// Soak: long headless runs of seeded random input (keys of the game, stick
// extremes, fire buttons) over many levels and games, checking at every frame
// and waypoint of the trace what must always hold, and that memory stays flat.
//
// The test in the suite flies a few thousand frames. KESTRAVON_SOAK_FRAMES
// sets another count (`make soak` flies 200000).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

constexpr long default_frames = 4000;

// AddressSanitizer holds freed memory back for a while, so peak memory says
// nothing about growth in a build with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool memory_measured = false;
#elif defined(__has_feature)
constexpr bool memory_measured = !__has_feature(address_sanitizer);
#else
constexpr bool memory_measured = true;
#endif
// Machine time a run may take per flight frame wanted: frames take 33 ms,
// and the title passes, level endings and crash scenes come on top.
constexpr long long ms_per_frame_wanted = 80;
// The start-up questions, the title logo and the first title pass.
constexpr long long start_up_ms = 20'000;

long frames_wanted() {
    const char* text = std::getenv("KESTRAVON_SOAK_FRAMES");
    return text != nullptr && std::atol(text) > 0 ? std::atol(text) : default_frames;
}

// A random script covering at least machine_ms of machine time: one event
// every 30..630 ms. Keys are those the game reads (the level keys answer the
// level question whenever it comes), with a few it refuses. A button press is
// released again soon, so that games last several levels. ESC comes only
// right after a level key: typed during flight it ends the game, and if the
// title is showing, the level key before it starts the next game first, so
// a run seldom ends through the closing pages (SPACE and ENTER are in the
// mix for when it does).
std::string random_script(std::uint32_t seed, long long machine_ms) {
    std::mt19937 random(seed);
    auto below = [&random](std::uint32_t n) { return static_cast<int>(random() % n); };
    const std::vector<std::string> stick_readings{"0", "4", "5", "128", "250", "251", "255"};
    // Keys by weight.
    const std::vector<std::pair<std::string, int>> keys{
        {"ctrl+q", 40}, {"enter", 20}, {"x", 16}, {"X", 4},     {"ctrl+e", 16}, {"1", 6},  {"3", 6},
        {"5", 6},       {"7", 6},      {"9", 6},  {"space", 6}, {"2", 4},       {"a", 4},  {"up", 4},
        {"f1", 4},      {"tab", 4},    {"e", 1},  {"E", 1},     {"ctrl+w", 1}};
    int key_weights = 0;
    for (const auto& key : keys) key_weights += key.second;
    auto random_key = [&] {
        int pick = below(static_cast<std::uint32_t>(key_weights));
        for (const auto& key : keys) {
            if (pick < key.second) return key.first;
            pick -= key.second;
        }
        return keys.back().first;
    };

    std::ostringstream script;
    script << start_up_script();
    script << "on level_question key 5\n";
    for (long long t = 0; t < machine_ms;) {
        const int gap = 30 + below(600);
        t += gap;
        script << "after " << gap << " ";
        const int kind = below(100);
        if (kind < 30) {
            script << "stick " << stick_readings[static_cast<std::size_t>(below(7))] << " "
                   << stick_readings[static_cast<std::size_t>(below(7))] << "\n";
        } else if (kind < 40) {
            const int button = 1 + below(2);
            const int hold = 30 + below(500);
            script << "button " << button << " down\nafter " << hold << " button " << button << " up\n";
            t += hold;
        } else if (kind < 41) {
            script << "key " << (1 + 2 * below(5)) << "\nafter 0 key esc\n";
        } else {
            script << "key " << random_key() << "\n";
        }
    }
    return script.str();
}

// Checks every line of one run's trace and counts what it saw.
class TraceChecker {
public:
    void line(const TraceLine& line) {
        ++lines_;
        if (line.t < last_t_) fail(line, "time runs backwards");
        last_t_ = line.t;
        if (line.is_frame()) {
            frame(line);
        } else {
            waypoint(line);
        }
        // Fuel below 0 or over the tank (after [E]) loses the ship at once,
        // unless the approach completed the level first in that frame.
        ship_lost_due_ = line.is_frame() && (line.fuel < 0 || line.fuel > 200);
        fuel_ran_out_ = line.is_frame() && line.fuel < 0;
    }
    long frames() const { return frames_; }
    double last_time() const { return last_t_; }
    int games() const { return games_; }
    const std::set<int>& levels() const { return levels_; }
    const std::map<std::string, int>& waypoints() const { return waypoints_; }

private:
    void fail(const TraceLine& line, const std::string& what) {
        if (++failures_ <= 10) {
            ADD_FAILURE() << what << " at trace line " << lines_ << " (t " << line.t << ", level " << line.level
                          << ", frame " << line.frame << ")";
        }
    }

    void frame(const TraceLine& line) {
        ++frames_;
        if (ship_lost_due_) fail(line, "a frame after the fuel left the tank");
        if (last_entry_ != "level_entry") fail(line, "a frame outside a level, after " + last_entry_);
        if (line.frame != last_frame_ + 1) fail(line, "frame numbers are not consecutive");
        last_frame_ = line.frame;
        if (line.level != level_) fail(line, "the level changed without a level entry");
        const bool space = line.level % 2 == 1;
        if (line.mode != (space ? 1 : -1)) fail(line, "odd levels fly in space, even ones on a planet");
        if (line.cursor_x < 25 || line.cursor_x > 285 || line.cursor_y < 25 || line.cursor_y > 175 ||
            line.cursor_x % 5 != 0 || line.cursor_y % 5 != 0) {
            fail(line, "cursor off its grid: " + std::to_string(line.cursor_x) + "," + std::to_string(line.cursor_y));
        }
        if (line.score < 0 || line.score > 29999) fail(line, "score " + std::to_string(line.score) + " at frame end");
        if (space && line.detonator != -999) fail(line, "a detonator in space");
        // The fuel test comes before the countdown step: a ship lost in the
        // frame of [X] leaves the countdown at 400.
        const int highest_count = line.fuel < 0 ? 400 : 399;
        if (!space && line.detonator != -999 && (line.detonator < 0 || line.detonator > highest_count)) {
            fail(line, "countdown " + std::to_string(line.detonator));
        }
        if (space ? (line.radius < 0 || line.radius > 61) : line.radius != 0) {
            fail(line, "planet radius " + std::to_string(line.radius));
        }
        objects(line);
    }

    void objects(const TraceLine& line) {
        const int first_ship_slot = line.level > 2 ? 3 : 4;
        int missiles = 0;
        int previous_slot = 0;
        for (const TracedObject& object : line.objects) {
            if (object.slot <= previous_slot) fail(line, "objects out of slot order");
            previous_slot = object.slot;
            if (object.kind == -1) ++missiles;
            if ((object.kind == -1) != (object.slot == 5)) fail(line, "slot 5 holds the missile and only it");
            if (object.kind == 1 && object.slot < first_ship_slot) fail(line, "a ship in an unused slot");
            const int largest = object.kind == -1 ? 11 : 23;
            if (object.size < 1 || object.size > largest || object.size % 2 == 0) {
                fail(line, "object size " + std::to_string(object.size));
            }
        }
        if (missiles > 1) fail(line, "more than one missile");
    }

    void waypoint(const TraceLine& line) {
        ++waypoints_[line.entry];
        // The entries each waypoint may lead to (start-up is checked once).
        static const std::map<std::string, std::set<std::string>> next{
            {"joystick_question", {"calibration_step"}},
            {"calibration_step", {"calibration_step", "redo_question"}},
            {"redo_question", {"logo_wait"}},
            {"logo_wait", {"game_start"}},
            {"game_start", {"level_question"}},
            {"level_question", {"level_entry", "closing_page_1"}},
            {"level_entry", {"level_completed", "leave_planet", "ship_lost", "game_start"}},
            {"leave_planet", {"planet_destruction", "level_completed"}},
            {"planet_destruction", {"destruction_result", "game_over_fade"}},
            {"destruction_result", {"level_completed"}},
            {"level_completed", {"next_level_transition"}},
            {"next_level_transition", {"level_entry"}},
            {"ship_lost", {"game_over_fade"}},
            {"game_over_fade", {"game_start"}},
            {"closing_page_1", {"closing_page_2"}},
            {"closing_page_2", {}}};
        if (!last_entry_.empty()) {
            const auto allowed = next.find(last_entry_);
            if (allowed == next.end() || allowed->second.count(line.entry) == 0) {
                fail(line, line.entry + " after " + last_entry_);
            }
        }
        // The approach's completion comes before the fuel test of the frame.
        const bool completed_first = fuel_ran_out_ && line.entry == "level_completed";
        if (ship_lost_due_ && line.entry != "ship_lost" && !completed_first) {
            fail(line, "fuel out of the tank without ship_lost");
        }
        if (line.entry == "level_entry") {
            const bool chosen = last_entry_ == "level_question";
            if (chosen && (line.level < 1 || line.level > 9 || line.level % 2 == 0)) fail(line, "level chosen");
            if (!chosen && line.level != level_ + 1) fail(line, "the next level is not one higher");
            if (chosen) ++games_;
            level_ = line.level;
            levels_.insert(level_);
            last_frame_ = 0;
        }
        last_entry_ = line.entry;
    }

    long lines_ = 0;
    double last_t_ = 0;
    std::string last_entry_;
    int last_frame_ = 0;
    int level_ = 0;
    bool ship_lost_due_ = false;
    bool fuel_ran_out_ = false;  // the last line was a frame with fuel below 0
    long frames_ = 0;
    int games_ = 0;
    int failures_ = 0;
    std::set<int> levels_;
    std::map<std::string, int> waypoints_;
};

struct SoakResult {
    long frames = 0;
    int games = 0;
    std::set<int> levels;
    std::map<std::string, int> waypoints;
    // Peak memory of the first run, and of the same run ended after its first
    // few seconds of flight: the script is held in memory, so only runs of one
    // script compare.
    long memory_kb = 0;
    long early_memory_kb = 0;
    double early_machine_ms = 0;
    double machine_ms = 0;
};

// A start time of day for each seed, so that the game's random numbers differ too.
std::string clock_of(std::uint32_t seed) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", seed * 7 % 24, seed * 13 % 60, seed * 29 % 60,
                  seed * 31 % 100);
    return text;
}

// Plays the script for at most machine_ms and checks its trace.
int play(HeadlessRun& run, const std::string& script, std::uint32_t seed, long long machine_ms,
         TraceChecker& checker) {
    const int status =
        run.run(script, "--clock " + clock_of(seed) + " --max-ms " + std::to_string(machine_ms));
    // 0: the closing pages were reached; 3: the time limit.
    EXPECT_TRUE(status == 0 || status == 3) << "seed " << seed << ": status " << status << "\n"
                                            << run.error_output();
    EXPECT_EQ(run.error_output().find("internal error"), std::string::npos) << run.error_output();
    run.read_trace([&checker](const TraceLine& line) { checker.line(line); });
    return status;
}

// Runs seeded scripts until `frames` flight frames have been flown.
SoakResult soak(const std::string& name, long frames, std::uint32_t seed) {
    SoakResult result;
    for (bool first = true; result.frames < frames && !::testing::Test::HasFailure(); first = false, ++seed) {
        HeadlessRun run(name + "_" + std::to_string(seed));
        const long long machine_ms = start_up_ms + (frames - result.frames) * ms_per_frame_wanted;
        const std::string script = random_script(seed, machine_ms);
        if (first) {
            TraceChecker early;
            const long long early_ms = start_up_ms + 30'000;
            play(run, script, seed, early_ms, early);
            result.early_memory_kb = run.peak_memory_kb();
            result.early_machine_ms = static_cast<double>(early_ms);
        }
        TraceChecker checker;
        play(run, script, seed, machine_ms, checker);
        EXPECT_GT(checker.frames(), 0) << "seed " << seed << " flew no frame";
        if (checker.frames() == 0) break;
        if (first) {
            result.memory_kb = run.peak_memory_kb();
            result.machine_ms = checker.last_time();
        }
        result.frames += checker.frames();
        result.games += checker.games();
        result.levels.insert(checker.levels().begin(), checker.levels().end());
        for (const auto& [entry, count] : checker.waypoints()) result.waypoints[entry] += count;
    }
    return result;
}

TEST(Soak, RandomPlayKeepsEveryInvariantAndFlatMemory) {
    const long frames = frames_wanted();
    const SoakResult result = soak("soak", frames, 101);
    ASSERT_FALSE(HasFailure());
    EXPECT_GE(result.frames, frames);
    EXPECT_GE(result.games, 3) << "many games";
    EXPECT_GE(result.levels.size(), 4U) << "many levels";
    // The endings of levels and games came up (a planet blown up needs [X],
    // Ctrl-E and then the right moment: only the long soak is sure to see one).
    std::vector<std::string> endings{"level_completed", "leave_planet", "ship_lost", "game_over_fade"};
    if (frames >= 50'000) endings.emplace_back("planet_destruction");
    for (const std::string& entry : endings) EXPECT_GT(result.waypoints.count(entry), 0U) << entry;
    // Nothing grows with the length of a run: at most 10% above the same run
    // cut short.
    if (memory_measured) {
        EXPECT_LE(result.memory_kb, result.early_memory_kb * 11 / 10)
            << result.memory_kb << " kB after " << result.machine_ms << " ms against " << result.early_memory_kb
            << " kB after " << result.early_machine_ms << " ms";
    }
    std::cout << "soak: " << result.frames << " frames, " << result.games << " games, levels up to "
              << *result.levels.rbegin() << "; peak memory " << result.memory_kb << " kB after "
              << result.machine_ms / 1000 << " s of machine time, " << result.early_memory_kb << " kB after "
              << result.early_machine_ms / 1000 << " s\n";
}

}  // namespace
}  // namespace kestravon::e2e
