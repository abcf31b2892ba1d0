// Every file a run touches is compared with every other once, however the
// user named it.
#include "host/run/run_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "host/host.h"
#include "host/run/user_words.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, the current folder while the test runs.
class RunFilesTest : public ::testing::Test {
protected:
    // The tests name files relative to the current folder, so it is switched to a fresh one with
    // known contents. The previous folder is noted first, for TearDown to go back to.
    void SetUp() override {
        folder_ = fs::path(::testing::TempDir()) / ("kestravon-run-files-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "real");
        std::ofstream(folder_ / "old.txt") << "older";
        std::ofstream(folder_ / "my.conf") << "volume = 20\n";
        was_in_ = fs::current_path();
        fs::current_path(folder_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it: Windows refuses to remove a current folder, and
        // later tests would otherwise run in one that is gone.
        fs::current_path(was_in_);
        fs::remove_all(folder_);
    }
    std::string in_folder(const char* name) const { return (folder_ / name).string(); }
    fs::path folder_, was_in_;
};

TEST_F(RunFilesTest, OneFileUnderTwoNamesIsRefused) {
    std::error_code no_links;  // Windows without the right to make them
    fs::create_symlink("old.txt", "link.txt", no_links);
    fs::create_directory_symlink("real", "linked", no_links);
    // Made without an error code, so a file system that lacks hard links makes this throw and the
    // test fail, unlike the symbolic links above.
    fs::create_hard_link("old.txt", "hard.txt");
    struct Case {
        const char* name;
        std::function<void(Options&)> set;
        std::string message;
        // Defaults to false, so only the cases that go through a symbolic link have to say so.
        bool needs_links = false;
    };
    const std::string absolute_a = in_folder("a.jsonl");
    // Each message first names the option refused, then the one it collides with, both spelled as
    // the user typed them. Files that don't exist yet, such as a.jsonl, can only be matched by
    // resolving their paths, while hard.txt and old.txt are matched although their paths differ.
    // The settings file is called "--settings" only when `given` lists that option; otherwise it
    // is "the settings file".
    const Case cases[] = {
        {"relative and absolute, a new file", [&](Options& o) { o.trace_file = "a.jsonl", o.wav_file = absolute_a; },
         "--wav " + absolute_a + " is the same file as --trace a.jsonl"},
        {"./ before a new file", [](Options& o) { o.trace_file = "a.jsonl", o.wav_file = "./a.jsonl"; },
         "--wav ./a.jsonl is the same file as --trace a.jsonl"},
        {".. in a new file's path", [](Options& o) { o.trace_file = "a.jsonl", o.wav_file = "real/../a.jsonl"; },
         "--wav real/../a.jsonl is the same file as --trace a.jsonl"},
        {"the recording and the trace", [](Options& o) { o.record_file = "x.txt", o.trace_file = "./x.txt"; },
         "--trace ./x.txt is the same file as --record x.txt"},
        {"the settings and the recording",
         [](Options& o) { o.settings_file = "my.conf", o.given = {"--settings"}, o.record_file = "my.conf"; },
         "--record my.conf is the same file as --settings my.conf"},
        {"the usual settings and the trace",
         [](Options& o) { o.settings_file = "my.conf", o.trace_file = "./real/../my.conf"; },
         "--trace ./real/../my.conf is the same file as the settings file my.conf"},
        {"the settings and the replay", [](Options& o) { o.settings_file = "old.txt", o.replay_file = "hard.txt"; },
         "--replay hard.txt is the same file as the settings file old.txt"},
        {"the replay and a shot", [](Options& o) { o.replay_file = "old.txt", o.shots.push_back({5, "", "old.txt"}); },
         "--shot old.txt is the same file as --replay old.txt"},
        {"a hard link and its file", [](Options& o) { o.input_file = "old.txt", o.trace_file = "hard.txt"; },
         "--trace hard.txt is the same file as --input old.txt"},
        {"a link and its file", [](Options& o) { o.input_file = "old.txt", o.trace_file = "link.txt"; },
         "--trace link.txt is the same file as --input old.txt", true},
        {"a new file through a linked folder", [](Options& o) { o.trace_file = "real/t", o.wav_file = "linked/t"; },
         "--wav linked/t is the same file as --trace real/t", true},
        {"a name shown escaped", [](Options& o) { o.trace_file = "a\x1b]0;x\x07", o.wav_file = "./a\x1b]0;x\x07"; },
         "--wav ./a\\x1b]0;x\\x07 is the same file as --trace a\\x1b]0;x\\x07"},
    };
    for (const Case& c : cases) {
        // Where symbolic links couldn't be made, only the cases that depend on them are left out.
        if (c.needs_links && no_links) continue;
        // Fresh options for each case, so no file set by an earlier case can collide with this
        // one.
        Options options;
        c.set(options);
        try {
            check_run_files(options, {});
            // Reached only when nothing was thrown. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const HostError& error) {
            EXPECT_EQ(error.status(), 2) << c.name;
            // The whole message is compared, so the order of the two options and the escaping of
            // control characters are checked too.
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
    }
}

#ifndef _WIN32
// A folder is probed once for many outputs, but a name whose temporary file
// would be too long is still refused before the run.
TEST_F(RunFilesTest, ANameTooLongForItsTemporaryIsRefusedAfterShortOnes) {
    // The temporary's suffix adds 12 bytes, so 254 becomes 266, although the name itself still
    // fits.
    const std::string long_name = std::string(250, 'n') + ".png";  // 254 bytes: ".part.XXXXXX" passes 255
    Options options;
    // The long name comes last on purpose: by then the folder has already been probed for a.png
    // and b.png, and that result must not stand in for a check of this name.
    for (const std::string& name : {std::string("a.png"), std::string("b.png"), long_name}) {
        options.shots.push_back({1, "", name});
    }
    try {
        check_run_files(options, {});
        ADD_FAILURE() << "accepted";
    } catch (const HostError& error) {
        // The name is expected as shown_text gives it, the form in which messages show names to
        // the user.
        EXPECT_EQ(error.what(), shown_text(long_name) + ": cannot create a temporary file beside it: File name too long");
    }
}
#endif

// Different files, and several outputs to the null device, are fine.
TEST_F(RunFilesTest, DifferentFilesAndTheNullDeviceAreAccepted) {
    Options options;
    options.settings_file = "my.conf";
    options.replay_file = "old.txt";
    // Has the same last name as the replay file but lies in another folder, so comparing file
    // names alone would wrongly refuse it. The trace and the sound file below repeat this with
    // files that don't exist yet.
    options.record_file = "real/old.txt";
    options.trace_file = "a.jsonl";
    options.wav_file = "real/a.jsonl";
#ifdef _WIN32
    const char* null_device = "NUL";
#else
    const char* null_device = "/dev/null";
#endif
    // Three shots share one path, which for an ordinary file would be a collision; the null device
    // keeps nothing that one output could overwrite.
    for (int i = 0; i < 3; ++i) options.shots.push_back({i, "", null_device});
    EXPECT_NO_THROW(check_run_files(options, {}));
}

}  // namespace
}  // namespace kestravon::host
