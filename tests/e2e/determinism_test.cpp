// Headless runs of the built program: the same arguments give the same bytes,
// and bad input is refused before anything is written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

// After the start-up, starts level 1 and steers and fires a little;
// screenshots on the way.
constexpr std::string_view play_script = R"(
on level_question +300 shot question.png
after 0 key 1
frame 20 stick 255 0
frame 40 button 1 down
frame 45 button 1 up
frame 50 shot flight.png
)";

TEST(Determinism, SameArgumentsGiveTheSameBytes) {
    const std::string script = start_up_script() + std::string(play_script);
    const std::string arguments = "--clock 13:05:07.49 --max-ms 15000 --shot 100:start.png --wav sound.wav";
    HeadlessRun first("first"), second("second");
    const int status = first.run(script, arguments);
    EXPECT_EQ(status, second.run(script, arguments));
    EXPECT_EQ(status, 3) << first.error_output();  // the script leaves the game flying

    for (const std::string name : {"trace.jsonl", "sound.wav", "start.png", "question.png", "flight.png"}) {
        const std::string bytes = read_bytes(first.folder() / name);
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, read_bytes(second.folder() / name)) << name << " differs between the runs";
        if (name.ends_with(".png")) {
            EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
        }
    }
    const Trace trace = first.trace();
    EXPECT_NE(trace.find("level_entry"), nullptr);
    const std::vector<TraceLine> frames = trace.frames_of(1);
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const TraceLine& line) { return line.frame == 50; }));
    // The speaker reached the file: samples after the 44-byte header are not all silence.
    EXPECT_NE(read_bytes(first.folder() / "sound.wav").find_first_not_of('\0', 44), std::string::npos);
    for (const auto& entry : fs::directory_iterator(first.folder())) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    }
}

TEST(Determinism, BadScriptEndsWithStatusTwoAndWritesNothing) {
    HeadlessRun run("bad");
    EXPECT_EQ(run.run("at 10 key y\nat 20 stick 300 0\n", "--wav s.wav --shot 0:a.png"), 2);
    EXPECT_EQ(run.error_output(), "kestravon: script.txt:2: stick x '300' is not a whole number from 0 to 255\n");
    for (const auto& entry : fs::directory_iterator(run.folder())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "script.txt" || name == "out" || name == "err") << name << " left behind";
    }
}

}  // namespace
}  // namespace kestravon::e2e
