#pragma once
// Input scripts of headless runs and window replays: one event per line, a
// trigger and an action.
//
//   at 1500 key y            # 1.5 s of machine time after the start
//   on level_question key 1  # the next time the level question is reached
//   frame 30 +200 stick 255 128
//
// The format is described in docs/headless.md.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "present/input.h"

namespace kestravon::host {

struct Trigger {
    enum class Kind { at, after, frame, waypoint };
    Kind kind = Kind::at;
    long long value = 0;      // milliseconds (at, after) or the frame number
    std::string waypoint;     // on WAYPOINT
    long long offset_ms = 0;  // +MS: that long after the trigger
};

struct Action {
    enum class Kind { shot, shown, key, stick, button, quit };
    Kind kind = Kind::quit;
    std::string file;        // shot, shown
    present::Keystroke key;  // key
    int x = 0, y = 0;        // stick
    int button = 0;          // button: 1 or 2
    bool down = false;
};

struct ScriptEvent {
    int line = 0;  // in the script file, from 1
    Trigger trigger;
    Action action;
};

// A line that does not parse.
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& reason) : std::runtime_error(reason), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// A whole script, checked: its text and where each event's line starts, a
// few bytes an event beyond the text itself, so that a long recording takes
// little more memory than its file. An event is parsed again from its line
// when it is asked for.
class InputScript {
public:
    InputScript() = default;
    // Throws ScriptError for the first bad line.
    explicit InputScript(std::string text);

    std::size_t size() const { return events_.size(); }
    ScriptEvent event(std::size_t index) const;
    // The events that write a file (shot and shown), in order.
    const std::vector<ScriptEvent>& outputs() const { return outputs_; }

private:
    struct Place {
        std::uint32_t start;  // of its line in text_
        std::uint32_t line;   // from 1
    };
    std::string text_;
    std::vector<Place> events_;
    std::vector<ScriptEvent> outputs_;
};

// Every event of a script; throws ScriptError for the first bad line.
std::vector<ScriptEvent> parse_input_script(std::string_view text);

// Reads (once: a pipe works) and parses a script file; throws
// HostError(2, "FILE:LINE: reason") for a bad line and HostError(2, "FILE:
// ...") for a file that cannot be read. A recording's start clock goes to
// recorded_clock when it is given.
InputScript load_input_script(const std::string& path, std::optional<long long>* recorded_clock = nullptr);

}  // namespace kestravon::host
