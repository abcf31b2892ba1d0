// Whole runs and their output files: a run stopped by a signal finishes every
// output it has, and a help text that cannot be written is a failure.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "e2e/headless_run.h"

namespace kestravon::e2e {
namespace {

bool has_temporary_file(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".part") != std::string::npos) return true;
    }
    return false;
}

// Waits until the run has its outputs open, lets it play a little, then signals it.
void signal_when_running(const fs::path& folder, int pid, int signal) {
    for (int i = 0; i < 2000 && !has_temporary_file(folder); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, signal);
}

TEST(Outputs, SignalStopsTheRunWithCompleteFiles) {
    struct Case {
        int signal;
        const char* name;
    };
    for (const Case c : {Case{SIGTERM, "SIGTERM"}, Case{SIGINT, "SIGINT"}, Case{SIGHUP, "SIGHUP"}}) {
        HeadlessRun run(std::string("signal_") + c.name);
        const int status = run.run(start_up_script() + "on level_question key 1\n",
                                   "--max-ms 1000000000 --wav sound.wav",
                                   [&](int pid) { signal_when_running(run.folder(), pid, c.signal); });
        EXPECT_EQ(status, 128 + c.signal) << c.name;
        const std::string err = run.error_output();
        const std::string start = std::string("kestravon: stopped by ") + c.name + " at ";
        EXPECT_TRUE(err.starts_with(start) && err.ends_with(" ms of machine time\n") &&
                    err.find('\n') == err.size() - 1)
            << err;
        // Every trace line is whole, and the WAV's header counts what it holds:
        // the sound up to the last moment of the trace.
        double last_t = 0;
        run.read_trace([&](const TraceLine& line) { last_t = line.t; });
        EXPECT_GT(last_t, 0) << c.name;
        const std::string wav = read_bytes(run.folder() / "sound.wav");
        ASSERT_GT(wav.size(), 44U) << c.name;
        const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(wav[at])); };
        const std::uint32_t data_bytes = byte(40) | byte(41) << 8 | byte(42) << 16 | byte(43) << 24;
        EXPECT_EQ(data_bytes, wav.size() - 44) << c.name;
        EXPECT_GE(data_bytes / 2, static_cast<std::uint32_t>(last_t * 48)) << c.name;
        EXPECT_FALSE(has_temporary_file(run.folder())) << c.name;
    }
}

// KILL cannot be caught: what is under the real names stays as it was, whole.
TEST(Outputs, KillLeavesTheOlderFilesAsTheyWere) {
    HeadlessRun run("kill");
    for (const char* name : {"trace.jsonl", "sound.wav"}) std::ofstream(run.folder() / name) << "older";
    const int status = run.run(start_up_script(), "--max-ms 1000000000 --wav sound.wav",
                               [&](int pid) { signal_when_running(run.folder(), pid, SIGKILL); });
    EXPECT_EQ(status, -1);
    for (const char* name : {"trace.jsonl", "sound.wav"}) EXPECT_EQ(read_bytes(run.folder() / name), "older") << name;
}

// The help and version texts written to a copy of the full device (made with
// mknod in the test's folder, never the machine's own).
TEST(Outputs, TextThatCannotBeWrittenFailsTheProgram) {
    HeadlessRun run("full_device");
    const fs::path full = run.folder() / "full";
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "mknod is not permitted here";
    for (const char* option : {"--help", "--version"}) {
        EXPECT_EQ(run.run_program(option, "full"), 2) << option;
        EXPECT_EQ(run.error_output(), "kestravon: cannot write the text: No space left on device\n") << option;
    }
    struct stat after {};
    ASSERT_EQ(::stat(full.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode));
}

}  // namespace
}  // namespace kestravon::e2e
