#pragma once
// The window's input on its way to the machine. Each keystroke, each change
// of the stick or a fire button, and the closing of the window becomes a
// script action stamped with the next whole millisecond of machine time, and
// reaches the machine at the first sync point at or after that moment: where
// a headless run would carry out the same "at MS" event. So a recorded
// session (--record) replays to the identical game.
#include <deque>
#include <optional>

#include "host/run/input_script.h"
#include "host/run/recording.h"
#include "host/sdl/input/stick.h"
#include "present/input.h"
#include "present/machine_time.h"

namespace kestravon::host::sdl {

class LiveInput {
public:
    explicit LiveInput(present::Input& input) : input_(input) {}
    // With a recorder, every action is recorded as it is stamped.
    void record_to(Recorder* recorder) { recorder_ = recorder; }

    // The player's input at machine time now.
    void key(present::Nanoseconds now, present::Keystroke key);
    // Only what differs from the reading last passed on is kept.
    void stick(present::Nanoseconds now, const StickReading& reading);
    void quit(present::Nanoseconds now);

    // Carries out the actions that are due at now (true: there were some);
    // throws ProgramEnd for a due quit.
    bool deliver(present::Nanoseconds now);
    // The machine time the next action waiting to be delivered is due at.
    std::optional<present::Nanoseconds> next_due() const {
        if (pending_.empty()) return std::nullopt;
        return pending_.front().ms * present::ns_per_ms;
    }

    // An action that reaches the machine at once, not stamped or recorded (a
    // replay's events, which the replay's own script already times); false
    // when a key was lost to the full key buffer.
    bool apply_now(const Action& action);

private:
    struct Pending {
        long long ms = 0;
        Action action;
    };
    void add(present::Nanoseconds now, const Action& action);
    void note_applied(const Action& action);

    present::Input& input_;
    Recorder* recorder_ = nullptr;
    std::deque<Pending> pending_;
    StickReading sent_;  // the reading as it will stand once pending_ is delivered
};

}  // namespace kestravon::host::sdl
