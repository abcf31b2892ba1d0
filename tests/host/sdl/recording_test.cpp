/*
 * Checks that a recorded session can be replayed as an input script. Keystrokes and actions are
 * written as script text and parsed back, and the header line is read back for its version and
 * clock. Live input is stamped with a whole millisecond, waits in LiveInput and reaches the
 * machine's input at the first deliver() that has got to that stamp. With a Recorder attached,
 * changes of the stick and buttons also go to a file, which the last test parses like any other
 * script.
 */
#include "host/run/recording.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/run/script_words.h"
#include "host/sdl/input/live_input.h"
#include "host/platform/text_file.h"
#include "present/error.h"
#include "present/machine.h"

namespace kestravon::host {
namespace {

using present::Keystroke;
using present::ns_per_ms;

// Every keystroke the window can give: control codes, printable ASCII, and
// the keys without a character that it passes on.
std::vector<Keystroke> window_keystrokes() {
    std::vector<Keystroke> keys;
    // Codes 1 to 26 are Ctrl with a letter, and they take in Backspace (8), Tab (9) and Enter
    // (13), so those need no entries of their own.
    for (int c = 1; c <= 26; ++c) keys.push_back({static_cast<std::uint8_t>(c), 0});
    for (int c : {27}) keys.push_back({static_cast<std::uint8_t>(c), 0});
    for (int c = 32; c <= 126; ++c) keys.push_back({static_cast<std::uint8_t>(c), 0});
    // PC scan codes: 59 to 66 are F1 to F8, the rest Home, the arrows, Page Up, End and Page Down.
    // They go with character 0, which marks a key that has no character.
    for (int scan : {59, 60, 61, 62, 63, 64, 65, 66, 71, 72, 73, 75, 77, 79, 80, 81}) {
        keys.push_back({0, static_cast<std::uint8_t>(scan)});
    }
    return keys;
}

TEST(Recording, EveryWindowKeystrokeHasAScriptWordThatReadsBack) {
    for (const Keystroke key : window_keystrokes()) {
        const auto word = key_word(key);
        ASSERT_TRUE(word.has_value()) << int(key.character) << "/" << int(key.scan_code);
        const auto events = parse_input_script("at 1 key " + *word);
        // Stops before events[0] is read if the word was split or dropped by the parser, as a
        // space or '#' written raw might be.
        ASSERT_EQ(events.size(), 1U) << *word;
        EXPECT_EQ(events[0].action.key.character, key.character) << *word;
        EXPECT_EQ(events[0].action.key.scan_code, key.scan_code) << *word;
    }
}

TEST(Recording, EventLinesReadBackAsTheSameActionAtTheSameMillisecond) {
    std::vector<Action> actions(5);
    actions[0].kind = Action::Kind::key;
    // '#' is the awkward key, because the header line of a recording starts with the same
    // character and must not be taken for an event.
    actions[0].key = {'#', 0};
    actions[1].kind = Action::Kind::stick;
    actions[1].x = 0;
    actions[1].y = 255;
    actions[2].kind = Action::Kind::button;
    actions[2].button = 2;
    actions[2].down = true;
    actions[3].kind = Action::Kind::button;
    actions[3].button = 1;
    actions[3].down = false;
    actions[4].kind = Action::Kind::quit;
    std::string script;
    // The stamps run from 1000 to 1004, one for each action, so a lost or swapped line shows up as
    // a wrong time as well as a wrong kind.
    for (std::size_t i = 0; i < actions.size(); ++i) script += event_line(1000 + static_cast<long long>(i), actions[i]);
    const std::vector<ScriptEvent> events = parse_input_script(script);
    ASSERT_EQ(events.size(), actions.size()) << script;
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const Action& got = events[i].action;
        EXPECT_EQ(events[i].trigger.kind, Trigger::Kind::at);
        EXPECT_EQ(events[i].trigger.value, 1000 + static_cast<long long>(i));
        EXPECT_EQ(got.kind, actions[i].kind) << i;
        EXPECT_EQ(got.key.character, actions[i].key.character) << i;
        EXPECT_EQ(got.x, actions[i].x) << i;
        EXPECT_EQ(got.y, actions[i].y) << i;
        EXPECT_EQ(got.button, actions[i].button) << i;
        EXPECT_EQ(got.down, actions[i].down) << i;
    }
}

TEST(Recording, HeaderNamesVersionAndClock) {
    // The clock counts hundredths of a second since midnight: 24 * 3600 * 100 - 1 = 8639999 is the
    // last one of the day, 23:59:59.99.
    const std::string line = recording_header_line("2.5.1", 8639999);
    EXPECT_EQ(line, "# kestravon 2.5.1 recording, clock 23:59:59.99\n");
    const auto header = read_recording_header(line + "at 5 key y\n");
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->version, "2.5.1");
    EXPECT_EQ(header->clock_hundredths, 8639999);
    // Refused in turn: an event where the header should be, an hour past 23, an empty version, and
    // a header that is not on the first line.
    for (const char* other : {"at 5 key y\n", "# kestravon 1.0.0 recording, clock 25:00:00.00\n",
                              "# kestravon  recording, clock 12:00:00.00\n", "\n# kestravon 1.0 recording, clock 12:00:00\n"}) {
        EXPECT_FALSE(read_recording_header(other).has_value()) << other;
    }
}

// Live input reaches the machine where a headless run would fire the
// recorded "at MS" event: at the first sync point at or after MS.
TEST(Recording, LiveInputArrivesAtTheFirstSyncOnOrAfterItsStamp) {
    present::Machine machine;
    sdl::LiveInput live(machine.input);
    live.key(1500 * 1000, {'y', 0});  // 1.5 ms: stamped 2 ms
    live.deliver(1500 * 1000);
    EXPECT_EQ(machine.input.keys_waiting(), 0);
    live.deliver(2 * ns_per_ms);
    EXPECT_EQ(machine.input.keys_waiting(), 1);
    live.key(3 * ns_per_ms, {'n', 0});  // on a whole millisecond: at once
    live.deliver(3 * ns_per_ms);
    EXPECT_EQ(machine.input.keys_waiting(), 2);
    // One nanosecond past 3 ms rounds up to a stamp of 4 ms, so the deliver() at the same moment
    // must still return normally. Quitting shows as ProgramEnd thrown out of the later deliver().
    live.quit(3 * ns_per_ms + 1);
    live.deliver(3 * ns_per_ms + 1);
    EXPECT_THROW(live.deliver(4 * ns_per_ms + 300), present::ProgramEnd);
}

TEST(Recording, OnlyChangesOfTheStickAndButtonsAreRecorded) {
    present::Machine machine;
    const std::string path = testing::TempDir() + "kestravon-recording-test.txt";
    {
        Recorder recorder(path, 12 * 3600 * 100);
        // Declared after the recorder, so it is destroyed first and its pointer to the recorder
        // does not dangle.
        sdl::LiveInput live(machine.input);
        live.record_to(&recorder);
        sdl::StickReading reading;  // centred, nothing held: as the machine starts
        live.stick(ns_per_ms, reading);
        reading.x = 255;
        reading.button1 = true;
        live.stick(2 * ns_per_ms, reading);
        // The same reading as at 2 ms, so it must add no line. No deliver() is called in this
        // test: stick() itself is what records.
        live.stick(3 * ns_per_ms, reading);
        reading.button1 = false;
        live.stick(4 * ns_per_ms, reading);
        std::string error;
        ASSERT_TRUE(recorder.finish(5 * ns_per_ms, error)) << error;
    }
    const std::string text = read_text_file(path, script_size_limit).text.value();
    // Removed before the assertions below, since a failing ASSERT returns at once and would leave
    // the file behind.
    std::remove(path.c_str());
    const auto header = read_recording_header(text);
    ASSERT_TRUE(header.has_value()) << text;
    EXPECT_EQ(header->clock_hundredths, 12 * 3600 * 100);
    std::string events;
    // Writing the parsed events out again leaves the header aside and gives one fixed text to
    // compare. The stick line is absent at 4 ms because only the button had changed.
    for (const ScriptEvent& event : parse_input_script(text)) events += event_line(event.trigger.value, event.action);
    EXPECT_EQ(events, "at 2 stick 255 128\nat 2 button 1 down\nat 4 button 1 up\n");
}

}  // namespace
}  // namespace kestravon::host
