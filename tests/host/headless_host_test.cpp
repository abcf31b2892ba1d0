// The headless host on a machine with no game: reports, script and outputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <fstream>
#include <sstream>
#include <string>

#include <png.h>
#include <unistd.h>

#include "host/host.h"
#include "host/display/scan_out.h"
#include "present/error.h"
#include "present/machine.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;
using present::ns_per_ms;

// The file is read in binary so that comparisons see its exact bytes. A file that cannot be opened
// gives an empty string rather than an error, so tests check that an output exists, or compare
// with text that is not empty.
std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives a test its own folder, options and machine. The process id in the folder's name keeps test
// processes that run side by side apart, and clearing the folder first removes what an earlier
// process with the same id may have left. A test fills in options, then calls start(), then moves
// machine time or reports to the observer.
class HeadlessHostTest : public ::testing::Test {
protected:
    HeadlessHostTest() : folder(fs::path(::testing::TempDir()) / ("headless_host_" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder);
        options.headless = true;
    }
    ~HeadlessHostTest() override { fs::remove_all(folder); }

    std::string file(const char* name) const { return (folder / name).string(); }
    // The temporary stream is closed at the end of its statement, so the whole text is on disk
    // before a host reads it. Call this before start(), as it also names the script in options.
    void script(const std::string& text) {
        std::ofstream(file("script.txt"), std::ios::binary) << text;
        options.input_file = file("script.txt");
    }
    std::unique_ptr<Host> start() { return make_headless_host(options, machine); }
    // Runs machine time on to t, returning the end of the program if it came.
    std::optional<present::ProgramEnd> run_to(present::Nanoseconds t) {
        // The end of a program arrives as an exception thrown out of advance_to, from a script's
        // quit or a time limit. Any other exception passes through and fails the test.
        try {
            machine.time.advance_to(t);
        } catch (const present::ProgramEnd& end) {
            return end;
        }
        return std::nullopt;
    }

    fs::path folder;
    Options options;
    present::Machine machine;
};

TEST_F(HeadlessHostTest, TraceHasOneLinePerWaypointAndFrame) {
    options.trace_file = file("t.jsonl");
    auto host = start();
    // 1234567 ns is 1.234567 ms and is expected as 1.234 in the trace: the time is cut to whole
    // microseconds, where rounding would give 1.235.
    machine.time.advance_to(1234567);
    machine.observer().waypoint("level_entry", {1, 1, 0, 200});
    present::FrameRecord record;
    record.game = {3, -1, 1250, 75};
    record.frame = 12;
    record.cursor_x = 160;
    record.cursor_y = 95;
    record.detonator = 399;
    record.radius = 0;
    // The values stand in the order slot, kind, x, y, size, angle, as the expected line below
    // shows. object_count has to agree with the number of entries filled in here.
    record.objects[0] = {2, 1, 100, 80, 7, 45};
    record.objects[1] = {5, -1, 150, 60, 3, 0};
    record.object_count = 2;
    machine.observer().frame_end(record);
    EXPECT_FALSE(fs::exists(file("t.jsonl")));  // written under its name only when complete
    EXPECT_EQ(host->finish(0), 0);
    EXPECT_EQ(read_text(file("t.jsonl")),
              "{\"t\":1.234,\"entry\":\"level_entry\",\"level\":1,\"mode\":1,\"score\":0,\"fuel\":200}\n"
              "{\"t\":1.234,\"level\":3,\"frame\":12,\"mode\":-1,\"score\":1250,\"fuel\":75,\"cursor\":[160,95],"
              "\"detonator\":399,\"radius\":0,\"objects\":[{\"slot\":2,\"kind\":1,\"x\":100,\"y\":80,\"size\":7,"
              "\"angle\":45},{\"slot\":5,\"kind\":-1,\"x\":150,\"y\":60,\"size\":3,\"angle\":0}]}\n");
}

TEST_F(HeadlessHostTest, WaypointShotIsTakenTheFirstTimeOnly) {
    // A shot is asked for by a time in ms or by a waypoint's name. With no time given, only the
    // name counts, so the other waypoint below must leave no file.
    options.shots.push_back({std::nullopt, "level_question", file("q.png")});
    auto host = start();
    machine.observer().waypoint("game_start", {});
    EXPECT_FALSE(fs::exists(file("q.png")));
    machine.observer().waypoint("level_question", {});
    ASSERT_TRUE(fs::exists(file("q.png")));
    // A PNG file starts with one byte that is not text, followed by the letters PNG, hence the
    // substring from 1.
    EXPECT_EQ(read_text(file("q.png")).substr(1, 3), "PNG");
    // With the first picture gone, a file under this name after the second report could only come
    // from a second shot.
    fs::remove(file("q.png"));
    machine.observer().waypoint("level_question", {});
    EXPECT_FALSE(fs::exists(file("q.png")));
    EXPECT_EQ(host->finish(0), 0);
}

// Files named twice, and outputs that cannot be made where they are named,
// are refused before the run: nothing is written and the script stays.
TEST_F(HeadlessHostTest, FilesNamedTwiceOrUnwritableAreRefusedBeforeTheRun) {
    // This file is named as an output in one case, and its text is compared after every case to
    // show that a refused run did not touch it.
    std::ofstream(file("old.out")) << "older";
    // Holds the error if the link could not be made. The case that needs the link is then skipped,
    // and the link is left out of the expected folder listing.
    std::error_code no_links;  // Windows without the right to make them
    fs::create_symlink(file("old.out"), file("link.out"), no_links);
    fs::create_directories(folder / "a_folder");
    struct Case {
        const char* name;
        std::function<void(Options&)> set;
        std::string message;
    };
    const std::string script_file = file("script.txt");
    // The message starts with the file that comes later in the order input, trace, wav, shot,
    // script's shot. Files are compared by what they lead to and not by spelling: a_folder/../t is
    // t although neither exists yet, and link.out is old.out.
    const Case cases[] = {
        {"trace over the script", [&](Options& o) { o.trace_file = script_file; },
         "--trace " + script_file + " is the same file as --input " + script_file},
        {"trace and wav", [&](Options& o) { o.trace_file = o.wav_file = file("x.out"); },
         "--wav " + file("x.out") + " is the same file as --trace " + file("x.out")},
        {"wav and shot", [&](Options& o) { o.wav_file = file("z.out"), o.shots.push_back({3000, "", file("z.out")}); },
         "--shot " + file("z.out") + " is the same file as --wav " + file("z.out")},
        {"a path with ..", [&](Options& o) { o.trace_file = file("t"), o.wav_file = file("a_folder/../t"); },
         "--wav " + file("a_folder/../t") + " is the same file as --trace " + file("t")},
        {"a link and its file", [&](Options& o) { o.trace_file = file("old.out"), o.wav_file = file("link.out"); },
         "--wav " + file("link.out") + " is the same file as --trace " + file("old.out")},
        {"a script's shot", [&](Options& o) { o.shots.push_back({5, "", file("s.png")}); },
         "the shot of script line 1 " + file("s.png") + " is the same file as --shot " + file("s.png")},
        {"wav in a missing folder", [&](Options& o) { o.wav_file = file("nodir/x.wav"); },
         file("nodir/x.wav") + ": cannot use its folder '" + file("nodir") + "': No such file or directory"},
        {"shot in a missing folder", [&](Options& o) { o.shots.push_back({5, "", file("nodir/x.png")}); },
         file("nodir/x.png") + ": cannot use its folder '" + file("nodir") + "': No such file or directory"},
        {"trace onto a folder", [&](Options& o) { o.trace_file = file("a_folder"); },
         file("a_folder") + ": is a folder"},
    };
    for (const Case& c : cases) {
        if (no_links && std::string_view(c.name) == "a link and its file") continue;
        // The script asks for a shot of its own, which gives the case named "a script's shot" its
        // second user of s.png. Writing it anew also means that a case which damaged it cannot
        // spoil the next one.
        script("at 10 shot " + file("s.png") + "\n");
        // The copy is taken after script() has set the input file, so restoring it below undoes
        // the case's changes and keeps the script.
        Options given = options;
        c.set(options);
        try {
            start();
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const HostError& error) {
            // Status 2 marks a run refused for its options or script, as against 3 for a run
            // stopped by a time limit.
            EXPECT_EQ(error.status(), 2) << c.name;
            EXPECT_EQ(error.what(), c.message) << c.name;
        }
        options = given;
        EXPECT_EQ(read_text(script_file), "at 10 shot " + file("s.png") + "\n") << c.name;
        EXPECT_EQ(read_text(file("old.out")), "older") << c.name;
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted to match the expected
        // list, which is already in order. That list holds no s.png, x.out or temporary file: a
        // refusal leaves nothing new behind.
        std::sort(left.begin(), left.end());
        std::vector<std::string> expected{"a_folder", "link.out", "old.out", "script.txt"};
        // Index 1 is link.out, so this line depends on the order of the list above.
        if (no_links) expected.erase(expected.begin() + 1);
        EXPECT_EQ(left, expected) << c.name;
    }
}

// The first refresh from 5 ms on is written once the beam starts its last row.
TEST_F(HeadlessHostTest, ShownIsTheFirstRefreshFromItsMomentWrittenWhenComplete) {
    options.shown.push_back({5, "", file("seen.png")});
    // Machine time stops long before 500 ms in this test, so this picture is never complete. It is
    // there for the message checked at the end.
    options.shown.push_back({500, "", file("late.png")});
    auto host = start();
    const present::Nanoseconds complete =
        ScanOut::line_time(ScanOut::first_refresh_from(5 * ns_per_ms), ScanOut::picture_lines - 1);
    // One millisecond on either side of the last row's start shows that the file appears neither
    // early nor late, without relying on the exact nanosecond.
    run_to(complete - ns_per_ms);
    EXPECT_FALSE(fs::exists(file("seen.png")));
    run_to(complete + ns_per_ms);
    ASSERT_TRUE(fs::exists(file("seen.png")));
    EXPECT_EQ(read_text(file("seen.png")).substr(1, 3), "PNG");
    testing::internal::CaptureStderr();
    // finish() is what tells of the missing picture, so it has to run while stderr is captured.
    // The missing picture does not change the status, which stays 0.
    EXPECT_EQ(host->finish(0), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("late.png was not taken"), std::string::npos);
}

// The pixel at x, y of a PNG as 0xRRGGBB.
std::uint32_t png_pixel(const std::string& path, int x, int y) {
    // libpng's simplified reader needs a zeroed structure with its version set before the first
    // call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) throw std::runtime_error(image.message);
    // The format is set between the two read calls: it makes libpng convert whatever the file
    // holds to three bytes a pixel, and the buffer size on the next line is worked out from it.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) throw std::runtime_error(image.message);
    // Rows follow each other without padding, as a row stride of 0 asks for, so pixel 5, 150
    // starts at byte 3 * (150 * width + 5). x and y are not checked and must lie within the
    // picture.
    const auto i = 3 * (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x));
    return (static_cast<std::uint32_t>(rgb[i]) << 16) | (static_cast<std::uint32_t>(rgb[i + 1]) << 8) | rgb[i + 2];
}

// A run that can ask for a shown picture watches the display from its start,
// whether --shown or the script asks: the refresh asked for holds a pixel lit
// at a sync point and erased before the request, as the phosphor keeps it.
TEST_F(HeadlessHostTest, AShownPictureHoldsWhatWasLitBeforeItWasAskedFor) {
    const std::string seen = file("seen.png");
    const struct Case {
        const char* what;
        bool by_script;
    } cases[] = {{"--shown", false}, {"the script's shown", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The picture of the pass before has the same name and would satisfy the check that the
        // file exists.
        fs::remove(seen);
        // A new machine for each pass starts again from time 0 with nothing drawn, so the second
        // pass owes nothing to the first.
        present::Machine fresh;
        fresh.screen.enter_graphics_mode();
        Options run = options;
        if (c.by_script) {
            script("at 156 shown " + seen + "\n");
            // script() changes the fixture's options, but run was copied before that, so the
            // script's name is carried over by hand.
            run.input_file = options.input_file;
        } else {
            run.shown.push_back({156, "", seen});
        }
        auto host = make_headless_host(run, fresh);
        // Refresh 9's beam passes row 150 at 153.2 ms; refresh 10 (from 160 ms) is the one asked for.
        fresh.time.advance_to(154 * ns_per_ms);
        // The point is lit after refresh 9 has passed its row and erased before refresh 10 begins,
        // so neither beam finds it set. It can be in the picture only if the display was already
        // watched at 154 and 155 ms, before the request at 156 ms.
        fresh.screen.set_point(5, 150, 4);
        fresh.time.advance_to(155 * ns_per_ms);
        fresh.screen.clear_point(5, 150);
        fresh.time.advance_to(ScanOut::completion_time(10) + ns_per_ms);
        ASSERT_TRUE(fs::exists(seen));
        EXPECT_NE(png_pixel(seen, 5, 150), 0U);
        // The neighbour was never lit. It has to stay black, or a picture that is bright all over
        // would pass.
        EXPECT_EQ(png_pixel(seen, 6, 150), 0U);
        EXPECT_EQ(host->finish(0), 0);
    }
}

TEST_F(HeadlessHostTest, ScriptDrivesStickButtonsKeysAndQuit) {
    // The times add up: the stick moves at 20 ms, the button goes down at 21 ms, the key comes
    // with the waypoint reported at 30 ms, and quit is due 3 ms after that, at 33 ms.
    script("at 20 stick 10 250\nafter 1 button 2 down\non level_question key ctrl+e\nafter 3 quit\n");
    auto host = start();
    EXPECT_EQ(machine.input.read_stick_axis(0), 128);  // connected and centred
    EXPECT_EQ(machine.input.read_stick_axis(1), 128);
    EXPECT_FALSE(run_to(30 * ns_per_ms));
    EXPECT_EQ(machine.input.read_stick_axis(0), 10);
    EXPECT_EQ(machine.input.read_stick_axis(1), 250);
    // The script's button 2 is read here as button 5 of the machine's input.
    EXPECT_EQ(machine.input.read_button(5), 1);
    machine.observer().waypoint("level_question", {});
    // Ctrl with a letter gives the letter's place in the alphabet, and e is the fifth.
    EXPECT_EQ(machine.input.poll_key(), "\x05");
    const auto end = run_to(machine.time.now() + 10 * ns_per_ms);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 0);
    EXPECT_EQ(host->finish(end->status), 0);
}

TEST_F(HeadlessHostTest, KeysLostToAFullBufferAreToldThenSummedUp) {
    std::string text;
    for (int i = 0; i < 20; ++i) text += "at 5 key a\n";
    script(text);
    std::ostringstream err;
    std::streambuf* const stderr_buffer = std::cerr.rdbuf(err.rdbuf());
    auto host = start();
    run_to(10 * ns_per_ms);
    host->finish(0);
    // The real buffer goes back only after finish(), so that the summary is caught too, and before
    // err is destroyed, as std::cerr would otherwise be left with a dangling buffer.
    std::cerr.rdbuf(stderr_buffer);
    const std::string name = file("script.txt");
    // 15 keys fit the buffer.
    EXPECT_EQ(err.str(), "kestravon: " + name + ":16: the key buffer is full, the key is lost\n" +
                             "kestravon: " + name + ":17: the key buffer is full, the key is lost\n" +
                             "kestravon: " + name + ":18: the key buffer is full, the key is lost\n" +
                             "kestravon: " + name + ": 2 more keys were lost to the full key buffer, the last at line 20\n");
}

TEST_F(HeadlessHostTest, RunsEndWithStatusThreeAtTheirLimit) {
    options.max_ms = 50;
    auto limited = start();
    // One millisecond short of the limit the run must still go on.
    auto end = run_to(49 * ns_per_ms);
    EXPECT_FALSE(end);
    end = run_to(60 * ns_per_ms);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->status, 3);
    EXPECT_EQ(end->message, "time limit of 50 ms reached");
    limited.reset();

    // Without --max-ms: ten minutes of machine time with no script event.
    present::Machine idle_machine;
    Options idle_options;
    idle_options.headless = true;
    auto idle = make_headless_host(idle_options, idle_machine);
    try {
        // An hour is asked for, but the end comes from inside the call, with the clock standing at
        // exactly 600 seconds.
        idle_machine.time.advance_to(3600 * present::ns_per_second);
        ADD_FAILURE() << "the run did not end";
    } catch (const present::ProgramEnd& idle_end) {
        EXPECT_EQ(idle_end.status, 3);
        EXPECT_EQ(idle_machine.time.now(), 600 * present::ns_per_second);
    }
}

TEST_F(HeadlessHostTest, BadScriptIsRefusedBeforeAnythingIsWritten) {
    options.trace_file = file("t.jsonl");
    struct Case {
        const char* text;  // nullptr: no file at all
        std::string message;
    };
    const Case cases[] = {
        {"at 5 key y\nat 6 key yes\n", file("script.txt") + ":2: unknown key 'yes'"},
        {nullptr, file("script.txt") + ": cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        // The script of the case before has to go, or the case without a file would find it. That
        // case skips script(), so the input file is named separately below.
        fs::remove(file("script.txt"));
        if (c.text != nullptr) script(c.text);
        options.input_file = file("script.txt");
        try {
            start();
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const HostError& error) {
            EXPECT_EQ(error.status(), 2);
            EXPECT_EQ(error.what(), c.message);
        }
        // A trace file was asked for, so this also shows that neither it nor a partly written one
        // is left. In the case without a script the folder is empty and the loop has nothing to
        // check.
        for (const auto& entry : fs::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().filename(), "script.txt") << "left behind";
        }
    }
}

}  // namespace
}  // namespace kestravon::host
