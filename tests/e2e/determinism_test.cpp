// Headless runs of the built program: the same arguments give the same bytes,
// and bad input is refused before anything is written.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/headless_run.h"

namespace {

namespace fs = std::filesystem;
using kestravon::e2e::read_bytes;

// Runs the program in folder with the arguments; stderr goes to folder/err.
int run_program(const fs::path& folder, const std::string& arguments) {
    const std::string command =
        "cd '" + folder.string() + "' && '" KESTRAVON_BINARY "' " + arguments + " >out 2>err";
    const int result = std::system(command.c_str());
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

class HeadlessRun : public ::testing::Test {
protected:
    HeadlessRun() : root(fs::path(::testing::TempDir()) / ("determinism_" + std::to_string(::getpid()))) {
        fs::remove_all(root);
    }
    ~HeadlessRun() override { fs::remove_all(root); }

    fs::path folder(const std::string& name, const std::string& script) const {
        const fs::path path = root / name;
        fs::create_directories(path);
        std::ofstream(path / "script.txt") << script;
        return path;
    }

    fs::path root;
};

// Answers the start-up questions, calibrates, ends the title logo, starts
// level 1 and steers and fires a little; screenshots on the way.
constexpr const char* play_script = R"(# start-up
on joystick_question key y
on calibration_step +50 button 1 down
after 200 button 1 up
on calibration_step +50 button 1 down
after 200 button 1 up
on calibration_step +50 button 1 down
after 200 button 1 up
on redo_question key n
on logo_wait +200 key space
on level_question +300 shot question.png
after 0 key 1
frame 20 stick 255 0
frame 40 button 1 down
frame 45 button 1 up
frame 50 shot flight.png
)";

TEST_F(HeadlessRun, SameArgumentsGiveTheSameBytes) {
    const std::string arguments =
        "--headless --clock 13:05:07.49 --input script.txt --max-ms 15000 --shot 100:start.png "
        "--wav sound.wav --trace trace.jsonl";
    const fs::path first = folder("first", play_script), second = folder("second", play_script);
    const int status = run_program(first, arguments);
    EXPECT_EQ(status, run_program(second, arguments));
    EXPECT_EQ(status, 3) << read_bytes(first / "err");  // the script leaves the game flying

    for (const std::string name : {"trace.jsonl", "sound.wav", "start.png", "question.png", "flight.png"}) {
        const std::string bytes = read_bytes(first / name);
        EXPECT_FALSE(bytes.empty()) << name;
        EXPECT_EQ(bytes, read_bytes(second / name)) << name << " differs between the runs";
        if (name.ends_with(".png")) {
            EXPECT_EQ(bytes.substr(1, 3), "PNG") << name;
        }
    }
    const std::string trace = read_bytes(first / "trace.jsonl");
    EXPECT_NE(trace.find("\"entry\":\"level_entry\""), std::string::npos);
    EXPECT_NE(trace.find("\"frame\":50,"), std::string::npos);
    // The speaker reached the file: samples after the 44-byte header are not all silence.
    EXPECT_NE(read_bytes(first / "sound.wav").find_first_not_of('\0', 44), std::string::npos);
    for (const auto& entry : fs::directory_iterator(first)) {
        EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << entry.path();
    }
}

TEST_F(HeadlessRun, BadScriptEndsWithStatusTwoAndWritesNothing) {
    const fs::path run = folder("bad", "at 10 key y\nat 20 stick 300 0\n");
    EXPECT_EQ(run_program(run, "--headless --input script.txt --trace t.jsonl --wav s.wav --shot 0:a.png"), 2);
    EXPECT_EQ(read_bytes(run / "err"), "kestravon: script.txt:2: stick x '300' is not a whole number from 0 to 255\n");
    for (const auto& entry : fs::directory_iterator(run)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "script.txt" || name == "out" || name == "err") << name << " left behind";
    }
}

}  // namespace
