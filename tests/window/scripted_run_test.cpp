// One scripted run in both hosts: each case plays the same script headless
// (--input) and replayed in the real window (--replay, under a virtual X
// server), on a machine with no game, and both must end alike: the exit
// status, the lines on stderr and stdout, the keys the script left waiting,
// and the files written with their content.
#include <gtest/gtest.h>
#include <png.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "host/host.h"
#include "present/error.h"
#include "present/machine.h"
#include "support/file_text.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;
using present::ns_per_ms;

// The test parameter: it decides which host play() builds, which options it sets and what
// {script_option} expands to.
enum class HostKind { headless, window };

const char* name_of(HostKind kind) { return kind == HostKind::headless ? "headless" : "window"; }

// What the program does in a case, in order: machine time runs on, the game
// reports a waypoint or a flight frame, draws, prints, or a stop request
// comes from outside.
struct Step {
    // Picks the branch in apply(). Each kind reads at most one of the fields below, and the helper
    // functions leave the others at zero or empty.
    enum class Kind { to, waypoint, frame, draw_box, print, stop } kind;
    // An absolute moment of machine time, not a length: to(40) followed by to(400) runs on for 360
    // ms.
    long long ms = 0;
    std::string text;  // the waypoint, the text printed
    int frame = 0;
};
Step to(long long ms) { return {Step::Kind::to, ms, {}, 0}; }
Step waypoint(std::string name) { return {Step::Kind::waypoint, 0, std::move(name), 0}; }
Step frame(int n) { return {Step::Kind::frame, 0, {}, n}; }
// The graphics screen with a box of 11 x 11 red pixels on black.
Step draw_box() { return {Step::Kind::draw_box, 0, {}, 0}; }
Step print(std::string text) { return {Step::Kind::print, 0, std::move(text), 0}; }
Step stop() { return {Step::Kind::stop, 0, {}, 0}; }

// A file the case expects in its folder: a text, or a PNG of that size with
// that many red pixels.
struct File {
    // Relative to the case's run folder, and compared with the bare names found there.
    std::string name;
    std::string text;
    int width = 0, height = 0, red = 0;  // width 0: a text
};
// Leaves width at 0, which is how play() knows to compare the content as text instead of decoding
// a picture.
File text_file(std::string name, std::string text) { return {std::move(name), std::move(text)}; }
File png(std::string name, int width, int height, int red) { return {std::move(name), {}, width, height, red}; }

// {dir} in a script or an expected text stands for the case's folder,
// {script} for the script's file and {script_option} for --input or --replay.
struct Case {
    // Shown with the host's name in every failure, since all the cases run inside one test.
    const char* name;
    std::string script;
    // Expanded like the script, so a case can aim the trace at the script file itself by giving
    // {script}.
    std::string trace;  // --trace, if any
    std::vector<Step> steps;
    int status = 0;
    std::string err;
    std::string out;
    // The characters joined in the order they are polled; a control key appears as its code, so
    // ctrl+e is \x05.
    std::string keys;  // left in the key buffer
    // The complete list apart from script.txt, which play() adds itself: one file too many in the
    // folder fails the case just as a missing one does.
    std::vector<File> files;
};

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again and the loop ends. The pattern must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// "640x400 red 0", or why the file is no PNG.
std::string png_facts(const fs::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // libpng returns 0 on failure and leaves the reason in image.message. Returning that text
    // makes the comparison in play() fail with the reason on show.
    if (png_image_begin_read_from_file(&image, path.string().c_str()) == 0) return image.message;
    // Must be set before PNG_IMAGE_SIZE is used, because the buffer size depends on the format:
    // three bytes per pixel here, which is also the step of the counting loop.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return image.message;
    int red = 0;
    // Only the exact colour AA 00 00 counts, the one the cases expect for the box drawn with
    // attribute 4; any other shade adds nothing.
    for (std::size_t i = 0; i < rgb.size(); i += 3) red += rgb[i] == 0xAA && rgb[i + 1] == 0 && rgb[i + 2] == 0;
    return std::to_string(image.width) + "x" + std::to_string(image.height) + " red " + std::to_string(red);
}

class ScriptedRunTest : public ::testing::TestWithParam<HostKind> {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    // The audio driver is set here because SDL reads the variable when its audio starts, which is
    // after the fixture exists.
    ScriptedRunTest() : folder(fs::path(::testing::TempDir()) / ("scripted_run_" + std::to_string(::getpid()))) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    ~ScriptedRunTest() override { fs::remove_all(folder); }

    std::string expand(const std::string& text) const {
        const std::string dir = (folder / "run").string();
        const bool headless = GetParam() == HostKind::headless;
        // The closing brace is part of each pattern, so replacing {script} leaves {script_option}
        // untouched.
        return replaced(replaced(replaced(text, "{script}", dir + "/script.txt"), "{dir}", dir), "{script_option}",
                        headless ? "--input" : "--replay");
    }

    // Plays the case as main() would with this host, and checks its outcome.
    void play(const Case& c);

    fs::path folder;
};

void apply(const Step& step, present::Machine& machine) {
    switch (step.kind) {
        case Step::Kind::to: machine.time.advance_to(step.ms * ns_per_ms); break;
        // The snapshot's values come back in the expected trace lines: level 1, mode 1, score 0,
        // fuel 200.
        case Step::Kind::waypoint: machine.observer().waypoint(step.text, {1, 1, 0, 200}); break;
        // Begin and end are reported with no machine time between them, so a frame's trace line
        // carries the time of the last to() step. The record's values must agree with the trace
        // text in the cases.
        case Step::Kind::frame: {
            machine.observer().frame_begin(step.frame);
            present::FrameRecord record;
            record.game = {1, 1, 0, 200};
            record.frame = step.frame;
            record.cursor_x = 160;
            record.cursor_y = 100;
            record.detonator = -999;
            machine.observer().frame_end(record);
            break;
        }
        case Step::Kind::draw_box:
            machine.screen.enter_graphics_mode();
            // Both corners belong to the box: 10 to 20 is 11 pixels each way, hence the 121 red
            // pixels the cases expect.
            machine.screen.fill_box(10, 10, 20, 20, 4);
            break;
        case Step::Kind::print: machine.screen.print_text(step.text, true); break;
        // Raised in the test's own process while the host exists. The case that uses it expects
        // the run to end at 51 ms, one millisecond after the to(50) before it.
        case Step::Kind::stop: std::raise(SIGTERM); break;
    }
}

void ScriptedRunTest::play(const Case& c) {
    SCOPED_TRACE(std::string(c.name) + " (" + name_of(GetParam()) + ")");
    const fs::path dir = folder / "run";
    // Every case starts from an empty folder, so files of the case before cannot turn up in the
    // listing below.
    fs::remove_all(folder);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt", std::ios::binary) << expand(c.script);
    Options options;
    if (GetParam() == HostKind::headless) {
        options.headless = true;
        options.input_file = (dir / "script.txt").string();
    } else {
        options.mute = true;
        options.scale = 1;
        options.replay_file = (dir / "script.txt").string();
        // The listing of the run folder must match exactly, so a settings file written there would
        // fail the case.
        options.settings_file = (folder / "settings.conf").string();  // outside the folder looked at
    }
    if (!c.trace.empty()) options.trace_file = expand(c.trace);

    // Redirected before the host is made, so that the messages of a refused start are caught too.
    // The buffers are put back only after the host is destroyed at the end of the outer try, which
    // also catches what it prints while going away.
    std::ostringstream out, err;
    std::streambuf* const stdout_buffer = std::cout.rdbuf(out.rdbuf());
    std::streambuf* const stderr_buffer = std::cerr.rdbuf(err.rdbuf());
    // Declared outside the try because the host refers to it and must go first, and because the
    // keys left in its buffer are read after the host is gone.
    present::Machine machine;
    int status = 0;
    try {
        std::unique_ptr<Host> host = GetParam() == HostKind::headless ? make_headless_host(options, machine)
                                                                      : make_sdl_host(options, machine);
        try {
            // A ProgramEnd thrown by a step skips the remaining steps; this is how a quit or a
            // stop request cuts a case short.
            for (const Step& step : c.steps) apply(step, machine);
        } catch (const present::ProgramEnd& end) {
            machine.sound.stop();
            if (!end.message.empty()) std::cerr << "kestravon: " << end.message << "\n";
            status = end.status;
        }
        // Called whether the steps ran out or were cut short, and its result replaces the status:
        // the host can still turn the run's outcome into a failure.
        status = host->finish(status);
    } catch (const HostError& error) {
        std::cerr << "kestravon: " << error.what() << "\n";
        status = error.status();
    }
    std::cout.rdbuf(stdout_buffer);
    std::cerr.rdbuf(stderr_buffer);

    EXPECT_EQ(status, c.status);
    EXPECT_EQ(err.str(), expand(c.err));
    EXPECT_EQ(out.str(), c.out);
    std::string keys;
    // An empty string means that no key is waiting, which ends the loop. Polling empties the
    // buffer.
    for (std::string key = machine.input.poll_key(); !key.empty(); key = machine.input.poll_key()) keys += key;
    EXPECT_EQ(keys, c.keys);
    std::vector<std::string> expected{"script.txt"}, written;
    for (const File& file : c.files) expected.push_back(file.name);
    for (const auto& entry : fs::directory_iterator(dir)) written.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(expected.begin(), expected.end());
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, expected);
    for (const File& file : c.files) {
        // A missing file has already failed the comparison of names; going on avoids a second,
        // less clear failure.
        if (!fs::exists(dir / file.name)) continue;
        if (file.width == 0) {
            EXPECT_EQ(testing::file_text(dir / file.name), expand(file.text)) << file.name;
        } else {
            const std::string facts = std::to_string(file.width) + "x" + std::to_string(file.height) + " red " +
                                      std::to_string(file.red);
            EXPECT_EQ(png_facts(dir / file.name), facts) << file.name;
        }
    }
}

// /dev/full refuses each write for lack of space. A case expects this line once for every output
// sent there: a shot, a shown and the trace make three.
const std::string no_space = "kestravon: /dev/full: cannot write: No space left on device\n";

TEST_P(ScriptedRunTest, EndsAsTheOtherHostDoes) {
    std::string twenty_keys;
    for (int i = 0; i < 20; ++i) twenty_keys += "at 5 key a\n";
    // Each case has a single set of expectations for both hosts; only the placeholders differ.
    // Picture sizes tell which screen was up: text.png, taken at 20 ms before the box is drawn at
    // 40, is 640 x 400, and box.png at 200 ms is 320 x 200.
    const Case cases[] = {
        {"pictures at their moments",
         "at 20 shot {dir}/text.png\nat 200 shot {dir}/box.png\nat 200 shown {dir}/shown.png\nat 300 quit\n",
         "",
         {to(40), draw_box(), to(400)},
         0,
         "",
         "",
         "",
         {png("text.png", 640, 400, 0), png("box.png", 320, 200, 121), png("shown.png", 320, 200, 121)}},
        {"events on waypoints and frames, and the trace",
         "on level_question key ctrl+e\nframe 2 key x\nframe 2 shot {dir}/f.png\nafter 5 key y\n",
         "{dir}/t.jsonl",
         {to(10), waypoint("game_start"), waypoint("level_question"), frame(1), frame(2), to(20)},
         0,
         "",
         "",
         "\x05xy",
         {png("f.png", 640, 400, 0),
          text_file("t.jsonl",
                    "{\"t\":10.000,\"entry\":\"game_start\",\"level\":1,\"mode\":1,\"score\":0,\"fuel\":200}\n"
                    "{\"t\":10.000,\"entry\":\"level_question\",\"level\":1,\"mode\":1,\"score\":0,\"fuel\":200}\n"
                    "{\"t\":10.000,\"level\":1,\"frame\":1,\"mode\":1,\"score\":0,\"fuel\":200,\"cursor\":[160,100],"
                    "\"detonator\":-999,\"radius\":0,\"objects\":[]}\n"
                    "{\"t\":10.000,\"level\":1,\"frame\":2,\"mode\":1,\"score\":0,\"fuel\":200,\"cursor\":[160,100],"
                    "\"detonator\":-999,\"radius\":0,\"objects\":[]}\n")}},
        {"outputs that cannot be written end with 2",
         "at 20 shot /dev/full\nat 20 shown /dev/full\nat 100 quit\n",
         "/dev/full",
         {to(10), waypoint("game_start"), to(300)},
         2,
         no_space + no_space + no_space,
         "",
         "",
         {}},
        // Nothing due at the moment the run stops is done.
        {"a stop request after a failed output still ends with 2",
         "at 20 shot /dev/full\nat 51 shot {dir}/after.png\n",
         "",
         {to(50), stop(), to(300)},
         2,
         no_space + "kestravon: stopped by SIGTERM at 51.000 ms of machine time\n",
         "",
         "",
         {}},
        {"a shown the run ended before is told",
         "at 20 shown {dir}/late.png\n",
         "",
         {to(25)},
         0,
         "kestravon: warning: {dir}/late.png was not taken: the run ended at 25.000 ms\n",
         "",
         "",
         {}},
        {"keys lost to the full key buffer",
         twenty_keys + "at 50 quit\n",
         "",
         {to(300)},
         0,
         "kestravon: {script}:16: the key buffer is full, the key is lost\n"
         "kestravon: {script}:17: the key buffer is full, the key is lost\n"
         "kestravon: {script}:18: the key buffer is full, the key is lost\n"
         "kestravon: {script}: 2 more keys were lost to the full key buffer, the last at line 20\n",
         "",
         std::string(15, 'a'),
         {}},
        // A window closed leaves its last text screen neither on stdout nor held.
        {"quit ends the run as closing the window does",
         "at 3100 quit\n",
         "",
         {print("The program's last words"), to(4000)},
         0,
         "",
         "",
         "",
         {}},
        {"a script that does not parse is refused before anything is written",
         "at 5 key escape\n",
         "{dir}/t.jsonl",
         {to(100)},
         2,
         "kestravon: {script}:1: unknown key 'escape'\n",
         "",
         "",
         {}},
        {"the trace named as the script is refused",
         "at 5 key a\n",
         "{script}",
         {to(100)},
         2,
         "kestravon: --trace {script} is the same file as {script_option} {script}\n",
         "",
         "",
         {}},
    };
    for (const Case& c : cases) play(c);
}

// The host's name becomes the end of the test's name, so one host can be picked with a filter.
// GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(BothHosts, ScriptedRunTest, ::testing::Values(HostKind::headless, HostKind::window),
                         [](const ::testing::TestParamInfo<HostKind>& each) { return name_of(each.param); });

}  // namespace
}  // namespace kestravon::host
