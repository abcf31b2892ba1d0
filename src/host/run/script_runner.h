#pragma once
// Plays an input script against the run: events fire in file order, each
// trigger watched for only after the previous event has fired.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "host/run/input_script.h"
#include "present/input.h"
#include "present/machine_time.h"

namespace kestravon::host {

// Carries out a key, stick or button action on the machine's input; false
// when a key was lost to a full key buffer.
bool apply_input_action(present::Input& input, const Action& action);

class ScriptRunner {
public:
    using Perform = std::function<void(const ScriptEvent&)>;

    // perform carries out an event's action; it may throw ProgramEnd (quit).
    ScriptRunner(InputScript script, Perform perform);

    // Machine time has reached now: fires the events that are due.
    void reached_time(present::Nanoseconds now);
    // The program reached a waypoint, or is about to run flight frame n.
    void reached_waypoint(std::string_view name, present::Nanoseconds now);
    void reached_frame(int frame, present::Nanoseconds now);

    bool finished() const { return next_ >= script_.size(); }
    const InputScript& script() const { return script_; }
    // Machine time at which the last event fired (0 before the first).
    present::Nanoseconds last_fired() const { return last_fired_; }

private:
    void watch_next();
    void trigger_met(present::Nanoseconds now);

    InputScript script_;
    Perform perform_;
    std::size_t next_ = 0;
    ScriptEvent watched_;  // script_.event(next_) while there is one
    // When the watched event is due; empty while its waypoint or frame is awaited.
    std::optional<present::Nanoseconds> due_;
    present::Nanoseconds last_fired_ = 0;
};

}  // namespace kestravon::host
