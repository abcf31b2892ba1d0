// Outputs at hostile paths: what the write reports and what is left on disk.
// Device nodes are made with mknod in a temporary folder (copies of the null
// and the full device); the machine's own devices are never touched.
#include "host/platform/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "host/run/recording.h"
#include "host/run/trace_writer.h"
#include "host/run/version.h"

#include "support/file_text.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

// The folder's entries, sorted, each with its kind (and a file's contents).
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const fs::file_status status = fs::symlink_status(entry.path());
        std::string text = entry.path().filename().string() + " ";
        if (fs::is_symlink(status)) {
            text += "link";
        } else if (fs::is_regular_file(status)) {
            text += "file '" + kestravon::testing::file_text(entry.path()) + "'";
        } else if (fs::is_character_file(status)) {
            text += "device";
        } else if (fs::is_fifo(status)) {
            text += "pipe";
        } else if (fs::is_directory(status)) {
            text += "folder";
        }
        entries.push_back(text);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

struct Case {
    const char* name;
    std::function<void(const fs::path& folder)> set_up;
    const char* path;           // in the case's folder
    std::string error;          // after the path and ": "; empty when the write succeeds
    std::vector<std::string> left;  // the folder afterwards
};

class OutputFileTest : public ::testing::Test {
protected:
    OutputFileTest() : folder_(fs::path(::testing::TempDir()) / ("output_file_" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
    }
    ~OutputFileTest() override { fs::remove_all(folder_); }

    // Writes "new" in two pieces to each case's path in a folder of its own.
    void run(const Case& c) {
        const fs::path folder = folder_ / c.name;
        fs::create_directories(folder);
        c.set_up(folder);
        const std::string path = (folder / c.path).string();
        {
            OutputFile file(path);
            file.write("ne");
            file.write("w");
            const bool committed = file.commit();
            EXPECT_EQ(committed, c.error.empty()) << c.name;
            EXPECT_EQ(file.error(), c.error.empty() ? "" : path + ": " + c.error) << c.name;
        }
        EXPECT_EQ(listing(folder), c.left) << c.name;
    }

    fs::path folder_;
};

void write_file(const fs::path& path, const char* text) { std::ofstream(path) << text; }

TEST_F(OutputFileTest, FilesLinksFoldersAndPipes) {
    const Case cases[] = {
        {"new", [](const fs::path&) {}, "out", "", {"out file 'new'"}},
        {"older file", [](const fs::path& f) { write_file(f / "out", "an older file"); }, "out", "",
         {"out file 'new'"}},
        // The link stays and the file it names gets the new contents.
        {"link to a file",
         [](const fs::path& f) {
             write_file(f / "target", "old");
             fs::create_symlink(f / "target", f / "out");
         },
         "out", "", {"out link", "target file 'new'"}},
        // A link planted where the temporary file used to be is not followed.
        {"link at the temporary name",
         [](const fs::path& f) {
             write_file(f / "victim", "victim");
             fs::create_symlink(f / "victim", f / "out.part");
         },
         "out", "", {"out file 'new'", "out.part link", "victim file 'victim'"}},
        {"dangling link", [](const fs::path& f) { fs::create_symlink(f / "nothing", f / "out"); }, "out",
         "is a link to a file that does not exist", {"out link"}},
        {"missing folder", [](const fs::path&) {}, "nodir/out",
         "cannot use its folder '" + (folder_ / "missing folder/nodir").string() + "': No such file or directory", {}},
        {"folder", [](const fs::path& f) { fs::create_directories(f / "out"); }, "out", "is a folder",
         {"out folder"}},
        {"file as a folder", [](const fs::path& f) { write_file(f / "file", "x"); }, "file/out",
         "cannot look at it: Not a directory", {"file file 'x'"}},
    };
    for (const Case& c : cases) run(c);
}

TEST_F(OutputFileTest, PipeIsWrittenInPlace) {
    const fs::path folder = folder_ / "pipe";
    fs::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "out").c_str(), 0600), 0);
    std::string got;
    std::thread reader([&] { got = kestravon::testing::file_text(folder / "out"); });
    const Case c{"pipe", [](const fs::path&) {}, "out", "", {"out pipe"}};
    run(c);
    reader.join();
    EXPECT_EQ(got, "new");
}

TEST_F(OutputFileTest, DevicesAreWrittenInPlaceAndKeepTheirKind) {
    const fs::path probe = folder_ / "probe";
    fs::create_directories(folder_);
    if (::mknod(probe.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) GTEST_SKIP() << "mknod is not permitted here";
    fs::remove(probe);
    const auto device = [](const char* name, unsigned minor) {
        return [name, minor](const fs::path& f) { ::mknod((f / name).c_str(), S_IFCHR | 0666, makedev(1, minor)); };
    };
    const Case cases[] = {
        {"null device", device("out", 3), "out", "", {"out device"}},
        {"full device", device("out", 7), "out", "cannot write: No space left on device", {"out device"}},
        {"link to a device",
         [&](const fs::path& f) {
             device("null", 3)(f);
             fs::create_symlink(f / "null", f / "out");
         },
         "out", "", {"null device", "out link"}},
    };
    for (const Case& c : cases) run(c);
}

// A process that has ended (and been waited for), so its id names no process.
pid_t ended_process() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A recording and a trace of a run killed with SIGKILL keep every line
// written before, in their temporary files; the next run writing there
// removes those and says so in one line.
TEST_F(OutputFileTest, KilledRunKeepsItsLinesAndTheNextRunRemovesThem) {
    const fs::path folder = folder_ / "killed";
    fs::create_directories(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        Recorder recorder((folder / "rec.txt").string(), 0);
        Action stick;
        stick.kind = Action::Kind::stick;
        stick.x = 128;
        recorder.record(1883, stick);
        TraceWriter trace((folder / "tr.jsonl").string());
        trace.waypoint(2'210'000, "joystick_question", {});
        ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Each file with its name up to the six characters that made it new.
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        left.push_back(name.substr(0, name.size() - 6) + " " + kestravon::testing::file_text(entry.path()));
    }
    std::sort(left.begin(), left.end());
    const std::string part = ".part." + std::to_string(child) + ". ";
    EXPECT_EQ(left, (std::vector<std::string>{
                        "rec.txt" + part + recording_header_line(program_version(), 0) +
                            "# Replay: kestravon --replay FILE, or kestravon --headless --clock 00:00:00.00 "
                            "--input FILE\nat 1883 stick 128 0\n",
                        "tr.jsonl" + part + waypoint_line(2'210'000, "joystick_question", {}),
                    }));

    ::testing::internal::CaptureStderr();
    for (const char* name : {"rec.txt", "tr.jsonl"}) {
        OutputFile file((folder / name).string());
        file.write("new");
        EXPECT_TRUE(file.commit());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(listing(folder), (std::vector<std::string>{"rec.txt file 'new'", "tr.jsonl file 'new'"}));
    const std::string line = ": removed 1 temporary file left beside it by a run that was stopped\n";
    EXPECT_EQ(said, "kestravon: " + (folder / "rec.txt").string() + line + "kestravon: " +
                        (folder / "tr.jsonl").string() + line);
}

// Only temporary files of this output whose writer has ended are removed: a
// second run writing into the same folder never takes the first one's.
TEST_F(OutputFileTest, TemporaryFilesOfRunningWritersAreKept) {
    const fs::path folder = folder_ / "kept";
    fs::create_directories(folder);
    const std::string dead = std::to_string(ended_process());
    const std::string running = std::to_string(::getppid());
    const std::vector<std::string> kept = {
        "out.part." + running + ".a1b2c3",  // a run still writing
        "out.part." + dead + ".locked",     // a writer whose process is out of sight holds its lock
        "out.part.xYz123",                  // not this program's naming
        "out.part." + dead + ".abc",        // nor this
        "other.part." + dead + ".a1b2c3",   // another output's
        "out.part." + dead + ".folder",     // not a file
    };
    for (const std::string& name : kept) {
        if (name.ends_with("folder")) {
            fs::create_directories(folder / name);
        } else {
            write_file(folder / name, "");
        }
    }
    write_file(folder / ("out.part." + dead + ".Qw3rty"), "");
    const int lock = ::open((folder / ("out.part." + dead + ".locked")).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    ::testing::internal::CaptureStderr();
    {
        OutputFile file((folder / "out").string());
        file.write("new");
        EXPECT_TRUE(file.commit());
    }
    const std::string said = ::testing::internal::GetCapturedStderr();
    ::close(lock);
    std::vector<std::string> expected = {"out file 'new'"};
    for (const std::string& name : kept) expected.push_back(name + (name.ends_with("folder") ? " folder" : " file ''"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listing(folder), expected);
    EXPECT_EQ(said, "kestravon: " + (folder / "out").string() +
                        ": removed 1 temporary file left beside it by a run that was stopped\n");
}

}  // namespace
}  // namespace kestravon::host
