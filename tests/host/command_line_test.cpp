/*
 * Feeds argument lists to parse_command_line and checks the options, exit status and text that
 * come back. Two tables drive the first two tests: accepted lists, each with a predicate over the
 * resulting options, and rejected lists, each with a piece of the expected message. Both go
 * through one helper that captures normal and error output in strings, so nothing reaches the
 * console. The last test covers the requests that print and end at once, taking the expected
 * version from the project's CMakeLists.txt.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/run/options.h"

namespace kestravon::host {
namespace {

// The outcome of one parse, with what it printed to each stream kept apart so that a test can tell
// help text from an error.
struct Parsed {
    CommandLine command_line;
    std::string out, err;
};

// Takes the list by value because the program name is put in front as argv[0]. The caller's list
// stays as it was, so its front() is still the first real argument when a failure is labelled.
Parsed parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "kestravon");
    std::ostringstream out, err;
    // The two strings start empty and are filled below, since the streams hold their text only
    // once the parse has run.
    Parsed parsed{parse_command_line(static_cast<int>(arguments.size()), arguments.data(), out, err), {}, {}};
    parsed.out = out.str();
    parsed.err = err.str();
    return parsed;
}

TEST(CommandLine, GoodArgumentsSetTheirOptions) {
    struct Case {
        std::vector<const char*> arguments;
        // Tests just the options a row is about; a change to some other option goes unnoticed by
        // that row.
        std::function<bool(const Options&)> holds;
    };
    // Clock times are counted in hundredths of a second since midnight: 23:59:59 is 86399 seconds,
    // hence 8639900. The row with --max-ms before --headless shows that an option may precede the
    // mode it depends on.
    const Case cases[] = {
        {{}, [](const Options& o) { return !o.headless && o.speed == 1.0 && o.volume == 50 && o.scale == 0; }},
        {{"--fullscreen", "--scale", "3", "--mute", "--analog", "--reduce-flashing"},
         [](const Options& o) { return o.fullscreen && o.scale == 3 && o.mute && o.analog && o.reduce_flashing; }},
        {{"--volume", "0", "--speaker-filter", "--speed=2.5"},
         [](const Options& o) { return o.volume == 0 && o.speaker_filter && o.speed == 2.5; }},
        {{"--headless"},
         [](const Options& o) { return o.headless && o.clock_hundredths == 12 * 3600 * 100 && !o.max_ms; }},
        {{"--headless", "--clock", "13:05:07.49"},
         [](const Options& o) { return o.clock_hundredths == ((13 * 60 + 5) * 60 + 7) * 100 + 49; }},
        {{"--headless", "--clock=23:59:59"}, [](const Options& o) { return o.clock_hundredths == 8639900; }},
        {{"--headless", "--input", "s.txt", "--max-ms", "60000", "--wav", "a.wav", "--trace", "t.jsonl"},
         [](const Options& o) {
             return o.input_file == "s.txt" && o.max_ms == 60000 && o.wav_file == "a.wav" && o.trace_file == "t.jsonl";
         }},
        {{"--headless", "--shot", "1500:a.png", "--shot", "level_question:dir/b:c.png"},
         [](const Options& o) {
             // The first colon ends the WHEN part, so later ones belong to the file name:
             // level_question:dir/b:c.png gives the waypoint level_question and the file
             // dir/b:c.png. A waypoint leaves at_ms without a value.
             return o.shots.size() == 2 && o.shots[0].at_ms == 1500 && o.shots[0].file == "a.png" &&
                    !o.shots[1].at_ms && o.shots[1].waypoint == "level_question" && o.shots[1].file == "dir/b:c.png";
         }},
        {{"--headless", "--shown", "level_question:c.png", "--shown", "250:d.png"},
         [](const Options& o) {
             // --shown fills a list of its own, in the order given, and must leave shots empty.
             return o.shots.empty() && o.shown.size() == 2 && o.shown[0].waypoint == "level_question" &&
                    o.shown[0].file == "c.png" && o.shown[1].at_ms == 250 && o.shown[1].file == "d.png";
         }},
        {{"--headless", "--speed", "2.5e-1"}, [](const Options& o) { return o.speed == 0.25; }},
        {{"--headless", "--speed", ".5"}, [](const Options& o) { return o.speed == 0.5; }},
        {{"--headless", "--volume", "80", "--speed", "0.5"},
         [](const Options& o) { return o.volume == 80 && o.speed == 0.5; }},
        {{"--max-ms", "5", "--headless"}, [](const Options& o) { return o.headless && o.max_ms == 5; }},
        {{"--record", "r.txt", "--trace", "t.jsonl"},
         [](const Options& o) { return !o.headless && o.record_file == "r.txt" && o.trace_file == "t.jsonl"; }},
        {{"--replay", "r.txt"}, [](const Options& o) { return o.replay_file == "r.txt"; }},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        // The first row has no arguments, and front() on an empty vector is undefined.
        const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_FALSE(parsed.command_line.exit_status) << shown << ": " << parsed.err;
        EXPECT_TRUE(c.holds(parsed.command_line.options)) << shown;
        EXPECT_EQ(parsed.err, "") << shown;
    }
}

TEST(CommandLine, BadArgumentsGiveOneLineAndStatusTwo) {
    struct Case {
        std::vector<const char*> arguments;
        const char* message;  // part of the line
    };
    // Rows with a value probe the edges of what is accepted: volume 101 and -1 fall just outside,
    // and a clock needs two digits in the hour and in the hundredths. The -1 must be read as the
    // volume's value, not as an argument of its own. The last rows hold options that are well
    // formed alone but clash with, or lack, another.
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"-v"}, "unexpected argument '-v'"},
        {{"level1"}, "unexpected argument 'level1'"},
        {{"--scale"}, "--scale needs a value (N)"},
        {{"--scale", "0"}, "--scale: '0' is not a whole number from 1 to 16"},
        {{"--scale", "x2"}, "--scale: 'x2'"},
        {{"--volume", "101"}, "--volume: '101'"},
        {{"--volume", "-1"}, "--volume: '-1'"},
        {{"--speed", "0"}, "--speed: '0'"},
        {{"--speed", "fast"}, "--speed: 'fast'"},
        {{"--speed", "nan"}, "--speed: 'nan'"},
        {{"--speed", "2x"}, "--speed: '2x'"},
        // Forms strtod would take but a plain decimal number is not.
        {{"--speed", " 2"}, "--speed: ' 2'"},
        {{"--speed", "+2"}, "--speed: '+2'"},
        {{"--speed", "0x2"}, "--speed: '0x2'"},
        {{"--speed", "inf"}, "--speed: 'inf'"},
        {{"--speed", "2e"}, "--speed: '2e'"},
        {{"--speed", "."}, "--speed: '.'"},
        {{"--mute=yes"}, "--mute takes no value"},
        {{"--headless", "--clock", "24:00:00.00"}, "--clock: '24:00:00.00'"},
        {{"--headless", "--clock", "12:60:00"}, "--clock: '12:60:00'"},
        {{"--headless", "--clock", "9:00:00.00"}, "--clock: '9:00:00.00'"},
        {{"--headless", "--clock", "12:00:00.5"}, "--clock: '12:00:00.5'"},
        {{"--headless", "--max-ms", "0"}, "--max-ms: '0'"},
        {{"--headless", "--shot", "soon:a.png"}, "--shot: 'soon:a.png'"},
        {{"--headless", "--shot", "100"}, "--shot: '100'"},
        {{"--headless", "--shot", "100:"}, "--shot: '100:'"},
        {{"--headless", "--shown", "soon:a.png"}, "--shown: 'soon:a.png'"},
        {{"--headless", "--input", ""}, "--input: ''"},
        {{"--input", "s.txt"}, "--input needs --headless"},
        {{"--wav", "t.wav", "--fullscreen"}, "--wav needs --headless"},
        {{"--headless", "--replay", "r.txt"}, "--replay is an option of the window"},
        {{"--record", "a.txt", "--replay", "b.txt"}, "--record and --replay cannot be used together"},
        {{"--headless", "--fullscreen"}, "--fullscreen is an option of the window"},
        {{"--mute", "--headless"}, "--mute is an option of the window"},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.arguments);
        const std::string shown = c.arguments.front();
        EXPECT_EQ(parsed.command_line.exit_status, 2) << shown;
        // A substring search, so a row can quote as little as the option and the rejected value.
        EXPECT_NE(parsed.err.find(c.message), std::string::npos) << shown << " -> " << parsed.err;
        EXPECT_TRUE(parsed.err.starts_with("kestravon: ")) << parsed.err;
        // Exactly one newline keeps the complaint to a single line, even where a list could be
        // faulted twice.
        EXPECT_EQ(std::count(parsed.err.begin(), parsed.err.end(), '\n'), 1) << parsed.err;
        EXPECT_EQ(parsed.out, "");
    }
}

// The version the build was made with: project(kestravon VERSION x.y.z).
std::string cmake_version() {
    // If the file can't be opened, the loop ends at once and the result is empty, the same as when
    // no line matches.
    std::ifstream in(std::string(KESTRAVON_SOURCE_DIR) + "/CMakeLists.txt");
    const std::string marker = "project(kestravon VERSION ";
    for (std::string line; std::getline(in, line);) {
        // The marker must start the line and a space must follow the version. The marker is 26
        // characters long, so with 1.2.3 the next space is at index 31 and 5 characters are taken.
        if (line.starts_with(marker)) return line.substr(marker.size(), line.find(' ', marker.size()) - marker.size());
    }
    return {};
}

TEST(CommandLine, HelpAndVersionPrintAndEndAtOnce) {
    // The unknown option after --version must not be reported, which shows that parsing stops at
    // the request.
    const Parsed version = parse({"--version", "--frobnicate"});
    EXPECT_EQ(version.command_line.exit_status, 0);
    // Stops here if no version was found, as the comparison below would then have nothing real to
    // compare with.
    ASSERT_FALSE(cmake_version().empty());
    EXPECT_EQ(version.out, "kestravon " + cmake_version() + "\n");
    const Parsed help = parse({"--help"});
    EXPECT_EQ(help.command_line.exit_status, 0);
    EXPECT_EQ(help.out, usage_text());
    EXPECT_EQ(parse({"-h"}).out, usage_text());
    // Comparing the output with usage_text() can't reveal a section missing from that text itself,
    // so key phrases are looked for separately.
    for (const char* word : {"--headless", "--shot WHEN:FILE.png", "--trace FILE.jsonl", "Controls (", "A gamepad alone", "Exit status"}) {
        EXPECT_NE(help.out.find(word), std::string::npos) << word;
    }
}

}  // namespace
}  // namespace kestravon::host
