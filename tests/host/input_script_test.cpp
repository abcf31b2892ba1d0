/*
 * Checks how script text becomes events, and when those events fire. The parser tests run tables
 * of lines through parse_input_script and compare the fields of the result, or the line and
 * message of the ScriptError that refuses the text. The playing tests give a ScriptRunner reports
 * of time, waypoints and frames from a clock kept by the fixture, and its callback notes the line
 * and time of each event. Events wait in file order: one is watched for only after the one before
 * it has fired, so the same report can count or be ignored depending on when it comes.
 */
#include "host/run/input_script.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/run/script_runner.h"

namespace kestravon::host {
namespace {

using present::ns_per_ms;
using Kind = Trigger::Kind;
using Do = Action::Kind;

// A wrong number of events is recorded as a failure but does not stop the test. The default event
// keeps front() from being called on an empty list, and the caller's comparisons then run against
// it.
ScriptEvent only_event(const std::string& line) {
    const std::vector<ScriptEvent> events = parse_input_script(line);
    EXPECT_EQ(events.size(), 1U) << line;
    return events.empty() ? ScriptEvent{} : events.front();
}

TEST(InputScript, TriggersOfGoodLines) {
    struct Case {
        const char* line;
        Kind kind;
        // Milliseconds for at and after, the frame number for frame. A waypoint trigger leaves it
        // at 0 and uses the name instead.
        long long value;
        const char* waypoint;
        long long offset_ms;
    };
    // An offset of +0 gives the same result as none. The row ending in a carriage return stands
    // for a script saved with Windows line ends, where that character must not become part of the
    // last word.
    const Case cases[] = {
        {"at 0 quit", Kind::at, 0, "", 0},
        {"at 1500 quit", Kind::at, 1500, "", 0},
        {"after 250 quit", Kind::after, 250, "", 0},
        {"frame 1 quit", Kind::frame, 1, "", 0},
        {"on level_question quit", Kind::waypoint, 0, "level_question", 0},
        {"on closing_page_2 +300 quit", Kind::waypoint, 0, "closing_page_2", 300},
        {"frame 40 +0 quit", Kind::frame, 40, "", 0},
        {"  \tat 7   quit   # trailing comment", Kind::at, 7, "", 0},
        {"at 5 quit\r", Kind::at, 5, "", 0},
    };
    for (const Case& c : cases) {
        const ScriptEvent event = only_event(c.line);
        EXPECT_EQ(event.trigger.kind, c.kind) << c.line;
        EXPECT_EQ(event.trigger.value, c.value) << c.line;
        EXPECT_EQ(event.trigger.waypoint, c.waypoint) << c.line;
        EXPECT_EQ(event.trigger.offset_ms, c.offset_ms) << c.line;
    }
}

TEST(InputScript, ActionsOfGoodLines) {
    // Every field is compared for every row, so a line must also leave the fields of other actions
    // at their defaults: a key line, for example, has button 0 and no file.
    struct Case {
        const char* line;
        Do kind;
        // A key has one or the other: y is character 121 with scan code 0, while the up arrow is
        // character 0 with scan code 72. The function keys count on from 59, so f10 is 59 + 9 =
        // 68.
        int character, scan_code;  // key
        int x, y;                  // stick
        int button;
        bool down;
        const char* file;
    };
    // Named keys ignore case, as ENTER shows, but a single letter keeps it, so y and Y differ. The
    // # key has to be spelled hash, since # begins a comment.
    const Case cases[] = {
        {"at 0 key y", Do::key, 'y', 0, 0, 0, 0, false, ""},
        {"at 0 key Y", Do::key, 'Y', 0, 0, 0, 0, false, ""},
        {"at 0 key 1", Do::key, '1', 0, 0, 0, 0, false, ""},
        {"at 0 key esc", Do::key, 27, 0, 0, 0, 0, false, ""},
        {"at 0 key ENTER", Do::key, 13, 0, 0, 0, 0, false, ""},
        {"at 0 key space", Do::key, 32, 0, 0, 0, 0, false, ""},
        {"at 0 key backspace", Do::key, 8, 0, 0, 0, 0, false, ""},
        {"at 0 key tab", Do::key, 9, 0, 0, 0, 0, false, ""},
        {"at 0 key ctrl+a", Do::key, 1, 0, 0, 0, 0, false, ""},
        {"at 0 key ctrl+q", Do::key, 17, 0, 0, 0, 0, false, ""},
        {"at 0 key ctrl+z", Do::key, 26, 0, 0, 0, 0, false, ""},
        {"at 0 key up", Do::key, 0, 72, 0, 0, 0, false, ""},
        {"at 0 key down", Do::key, 0, 80, 0, 0, 0, false, ""},
        {"at 0 key left", Do::key, 0, 75, 0, 0, 0, false, ""},
        {"at 0 key right", Do::key, 0, 77, 0, 0, 0, false, ""},
        {"at 0 key f1", Do::key, 0, 59, 0, 0, 0, false, ""},
        {"at 0 key f10", Do::key, 0, 68, 0, 0, 0, false, ""},
        {"at 0 key hash", Do::key, '#', 0, 0, 0, 0, false, ""},
        {"at\xC2\xA0" "0 key\xC2\xA0y\xC2\xA0", Do::key, 'y', 0, 0, 0, 0, false, ""},  // no-break spaces
        {"at 0 stick 0 255", Do::stick, 0, 0, 0, 255, 0, false, ""},
        {"at 0 button 1 down", Do::button, 0, 0, 0, 0, 1, true, ""},
        {"at 0 button 2 up", Do::button, 0, 0, 0, 0, 2, false, ""},
        {"at 0 shot out/title.png", Do::shot, 0, 0, 0, 0, 0, false, "out/title.png"},
        {"at 0 shown out/seen.png", Do::shown, 0, 0, 0, 0, 0, false, "out/seen.png"},
        {"at 0 quit", Do::quit, 0, 0, 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        const Action action = only_event(c.line).action;
        EXPECT_EQ(action.kind, c.kind) << c.line;
        EXPECT_EQ(action.key.character, c.character) << c.line;
        EXPECT_EQ(action.key.scan_code, c.scan_code) << c.line;
        EXPECT_EQ(action.x, c.x) << c.line;
        EXPECT_EQ(action.y, c.y) << c.line;
        EXPECT_EQ(action.button, c.button) << c.line;
        EXPECT_EQ(action.down, c.down) << c.line;
        EXPECT_EQ(action.file, c.file) << c.line;
    }
}

TEST(InputScript, NulInAWordIsShownEscaped) {
    try {
        // The length is given because a plain literal would end at its zero byte: 10 characters,
        // "at 5 key a", and a good script. With 12 the zero and the b belong to the word.
        parse_input_script(std::string_view("at 5 key a\0b", 12));
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& error) {
        EXPECT_STREQ(error.what(), "unknown key 'a\\x00b'");
    }
}

// A script saved as UTF-16 is named as such, not reported as a bad word.
TEST(InputScript, Utf16TextAsksForUtf8) {
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes in the strings. Some literals are split because an escape
    // takes in the digits after it: \xFE followed by a would be read as one longer hex number, and
    // \0 followed by 5 as octal 05.
    const std::string scripts[] = {
        "\xFF\xFE" "a\0t\0 \0"s,  // little-endian with its mark
        "\xFE\xFF" "\0a\0t\0 "s,  // big-endian with its mark
        "a\0t\0 \0" "5\0"s,        // no mark
        "\0a\0t"s,
    };
    for (const std::string& script : scripts) {
        try {
            parse_input_script(script);
            ADD_FAILURE() << "accepted";
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), 1);
            EXPECT_STREQ(error.what(), "the script is UTF-16 text; save it as UTF-8");
        }
    }
}

TEST(InputScript, CommentsAndBlankLinesCountForLineNumbers) {
    const std::vector<ScriptEvent> events = parse_input_script("# start\n\nat 10 key y\n   \n# x\nafter 5 key 1\n");
    // This check stops the test on failure, since the lines below index into the list.
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].line, 3);
    EXPECT_EQ(events[1].line, 6);
    // A script without events is accepted and is not an error.
    EXPECT_TRUE(parse_input_script("").empty());
}

TEST(InputScript, BadLinesNameTheirLineAndReason) {
    struct Case {
        const char* script;
        int line;
        // Matching only part lets the rest of the message be reworded without touching the table.
        const char* reason;  // part of the message
    };
    // Limits are tried just past their edge: stick 256 where 255 is accepted, button 3 where 2 is,
    // frame 0 where 1 is. A number too large to hold is refused like one that is no number. In the
    // last row the long word keeps its first 44 and last 16 characters with three dots between, 63
    // in all.
    const Case cases[] = {
        {"when 5 quit", 1, "unknown trigger 'when'"},
        {"at quit", 1, "time in ms 'quit'"},
        {"at -5 quit", 1, "time in ms '-5'"},
        {"at 1.5 quit", 1, "time in ms '1.5'"},
        {"at 99999999999999999999 quit", 1, "is not a whole number"},
        {"at", 1, "missing time in ms"},
        {"frame 0 quit", 1, "frame number '0'"},
        {"on level_choice key 1", 1, "unknown waypoint 'level_choice'"},
        {"on", 1, "missing waypoint name"},
        {"at 5 +x quit", 1, "offset '+x'"},
        {"at 5 +-3 quit", 1, "offset '+-3'"},
        {"at 5", 1, "missing action"},
        {"at 5 press y", 1, "unknown action 'press'"},
        {"at 5 key", 1, "missing key"},
        {"at 5 key escape", 1, "unknown key 'escape'"},
        {"at 5 key f11", 1, "unknown key 'f11'"},
        {"at 5 key ctrl+1", 1, "unknown key 'ctrl+1'"},
        {"at 5 key \x80", 1, "unknown key"},
        {"at 5 stick 256 0", 1, "stick x '256'"},
        {"at 5 stick 0", 1, "missing stick y"},
        {"at 5 button 3 down", 1, "button '3'"},
        {"at 5 button 1 pressed", 1, "button state 'pressed'"},
        {"at 5 shot", 1, "missing file name"},
        {"at 5 quit now", 1, "unexpected 'now'"},
        {"at 5 key y\n\n# fine\nafter x key n", 4, "time in ms 'x'"},
        // Words are shown with unprintable bytes escaped, a long one cut short.
        {"at 5 key a\x1b[2Jb", 1, "unknown key 'a\\x1b[2Jb'"},
        {"at 5 key \x80\xC3\xA9", 1, "unknown key '\\x80\xC3\xA9'"},
        {"at 5 key \xEF\xBB\xBFy", 1, "unknown key '\xEF\xBB\xBFy'"},  // a mark after the start is a word
        {"at 5 key 0123456789012345678901234567890123456789012345678901234567890123456789", 1,
         "unknown key '01234567890123456789012345678901234567890123...4567890123456789'"},
    };
    for (const Case& c : cases) {
        try {
            parse_input_script(c.script);
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& error) {
            EXPECT_EQ(error.line(), c.line) << c.script;
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << c.script << " -> " << error.what();
        }
    }
}

// ---------------------------------------------------------------------------
// Playing a script: which events fire, when and in what order.

class RunnerTest : public ::testing::Test {
protected:
    // The callback reads now when an event fires, so it notes the time of the report that set it
    // off. Loading replaces the runner but leaves now and fired as they are.
    void load(const std::string& script) {
        runner_ = std::make_unique<ScriptRunner>(InputScript(script), [this](const ScriptEvent& event) {
            fired.push_back({event.line, now});
        });
    }
    // Time is reported one millisecond at a time. A single report of 20 ms would note an event due
    // at 10 ms as fired at 20. A t between two milliseconds is overshot to the next whole one.
    void advance_to(present::Nanoseconds t) {
        while (now < t) {
            now += ns_per_ms;
            runner_->reached_time(now);
        }
    }
    // Waypoints and frames are reported at the current time and do not move the clock.
    void waypoint(const char* name) { runner_->reached_waypoint(name, now); }
    void frame(int n) { runner_->reached_frame(n, now); }

    struct Fired {
        int line;
        present::Nanoseconds at;
        // Lets whole lists of fired events be compared with EXPECT_EQ.
        bool operator==(const Fired&) const = default;
    };
    std::vector<Fired> fired;
    present::Nanoseconds now = 0;
    std::unique_ptr<ScriptRunner> runner_;
};

TEST_F(RunnerTest, TimeTriggersCountFromTheStartOrThePreviousEvent) {
    load("at 10 key a\nafter 5 key b\nat 3 key c\nafter 0 key d\n");
    advance_to(9 * ns_per_ms);
    EXPECT_TRUE(fired.empty());
    advance_to(20 * ns_per_ms);
    // "at 3" is watched for only once "after 5" has fired, and is due at once.
    const std::vector<Fired> expected{{1, 10 * ns_per_ms}, {2, 15 * ns_per_ms}, {3, 15 * ns_per_ms}, {4, 15 * ns_per_ms}};
    EXPECT_EQ(fired, expected);
    EXPECT_TRUE(runner_->finished());
    EXPECT_EQ(runner_->last_fired(), 15 * ns_per_ms);
}

TEST_F(RunnerTest, WaypointFiresOnceAndOnlyAfterThePreviousEvent) {
    load("at 10 key a\non level_question key 1\non level_question +4 key 3\n");
    waypoint("level_question");  // before line 1 has fired: not counted
    advance_to(12 * ns_per_ms);
    waypoint("joystick_question");
    waypoint("level_question");  // fires line 2, and only line 2
    EXPECT_EQ(fired.size(), 2U);
    waypoint("level_question");  // line 3 armed: due 4 ms later
    waypoint("level_question");  // already armed: changes nothing
    advance_to(15 * ns_per_ms);
    EXPECT_EQ(fired.size(), 2U);
    advance_to(16 * ns_per_ms);
    const std::vector<Fired> expected{{1, 10 * ns_per_ms}, {2, 12 * ns_per_ms}, {3, 16 * ns_per_ms}};
    EXPECT_EQ(fired, expected);
}

TEST_F(RunnerTest, FrameTriggerWaitsForThatFrameNumber) {
    // Both events for frame 3 fire before it; frame 2 has passed by then, so
    // the third event waits for frame 2 of the next level.
    load("frame 3 key x\nframe 3 key y\nframe 2 key z\n");
    frame(1);
    frame(2);
    EXPECT_TRUE(fired.empty());
    // One report of frame 3 sets off both events that wait for it, unlike a waypoint report, which
    // serves one waiting event.
    frame(3);
    ASSERT_EQ(fired.size(), 2U);
    frame(4);
    frame(1);  // the next level
    EXPECT_EQ(fired.size(), 2U);
    frame(2);
    EXPECT_EQ(fired.size(), 3U);
}

TEST_F(RunnerTest, EventsDueTogetherFireInFileOrderWithinOneReport) {
    load("on level_entry key a\nafter 0 key b\nat 0 key c\non level_entry key d\n");
    waypoint("level_entry");
    const std::vector<Fired> expected{{1, 0}, {2, 0}, {3, 0}};
    EXPECT_EQ(fired, expected);
}

}  // namespace
}  // namespace kestravon::host
