/*
 * Fires script events one at a time, holding the next in watched_ and its moment in due_. A timed
 * event gets due_ as soon as it is watched, while one that waits for a waypoint or frame gets it
 * when that trigger is met. Both then fire through the loop in reached_time, which lines up the
 * following event before performing the current one.
 */
#include "host/run/script_runner.h"

#include <utility>

namespace kestravon::host {

using present::Nanoseconds;
using present::ns_per_ms;

bool apply_input_action(present::Input& input, const Action& action) {
    switch (action.kind) {
        case Action::Kind::key: return input.push_key(action.key);
        case Action::Kind::stick:
            input.set_axis(0, action.x);
            input.set_axis(1, action.y);
            return true;
        case Action::Kind::button: input.set_button(action.button, action.down); return true;
        case Action::Kind::shot:
        case Action::Kind::shown:
        case Action::Kind::quit: return true;
    }
    return true;
}

ScriptRunner::ScriptRunner(InputScript script, Perform perform)
    : script_(std::move(script)), perform_(std::move(perform)) {
    watch_next();
}

void ScriptRunner::watch_next() {
    due_.reset();
    if (finished()) return;
    watched_ = script_.event(next_);
    const Trigger& trigger = watched_.trigger;
    const Nanoseconds offset = trigger.offset_ms * ns_per_ms;
    if (trigger.kind == Trigger::Kind::at) due_ = trigger.value * ns_per_ms + offset;
    // Counts from when the previous event fired, not from when it was due: if that was due at 100
    // ms but fired at 103 ms, a value of 50 comes due at 153 ms.
    if (trigger.kind == Trigger::Kind::after) due_ = last_fired_ + trigger.value * ns_per_ms + offset;
}

void ScriptRunner::reached_time(Nanoseconds now) {
    while (!finished() && due_ && *due_ <= now) {
        // Move on before acting, so that an action that ends the run leaves
        // the runner consistent.
        const ScriptEvent event = std::move(watched_);
        ++next_;
        last_fired_ = now;
        watch_next();
        perform_(event);
    }
}

void ScriptRunner::trigger_met(Nanoseconds now) {
    due_ = now + watched_.trigger.offset_ms * ns_per_ms;
    reached_time(now);
}

void ScriptRunner::reached_waypoint(std::string_view name, Nanoseconds now) {
    // With due_ set the event is timed or its trigger was already met, so reaching the waypoint
    // again does not restart the offset.
    if (finished() || due_) return;
    const Trigger& trigger = watched_.trigger;
    if (trigger.kind == Trigger::Kind::waypoint && trigger.waypoint == name) trigger_met(now);
}

void ScriptRunner::reached_frame(int frame, Nanoseconds now) {
    // Several events for the same frame in a row all fire before that frame.
    while (!finished() && !due_) {
        const Trigger& trigger = watched_.trigger;
        // The frame number must match exactly. A positive offset leaves due_ set, which ends the
        // loop.
        if (trigger.kind != Trigger::Kind::frame || trigger.value != frame) return;
        trigger_met(now);
    }
}

}  // namespace kestravon::host
