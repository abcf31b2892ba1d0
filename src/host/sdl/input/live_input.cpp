/*
 * Queues the player's input with millisecond stamps and passes it to the machine once machine time
 * has reached them. key, stick and quit each build an Action for add, which stamps it, records it,
 * notes it in sent_ and appends it to pending_; deliver later empties that queue from the front.
 * apply_now goes round the stamp, the recorder and the queue but still updates sent_, so the next
 * stick call compares with what it left behind.
 */
#include "host/sdl/input/live_input.h"

#include "host/run/script_runner.h"
#include "present/error.h"

namespace kestravon::host::sdl {

namespace {

Action key_action(present::Keystroke key) {
    Action action;
    action.kind = Action::Kind::key;
    action.key = key;
    return action;
}

Action button_action(int button, bool down) {
    Action action;
    action.kind = Action::Kind::button;
    action.button = button;
    action.down = down;
    return action;
}

}  // namespace

void LiveInput::key(present::Nanoseconds now, present::Keystroke key) { add(now, key_action(key)); }

void LiveInput::stick(present::Nanoseconds now, const StickReading& reading) {
    if (reading.x != sent_.x || reading.y != sent_.y) {
        Action action;
        action.kind = Action::Kind::stick;
        action.x = reading.x;
        action.y = reading.y;
        add(now, action);
    }
    if (reading.button1 != sent_.button1) add(now, button_action(1, reading.button1));
    if (reading.button2 != sent_.button2) add(now, button_action(2, reading.button2));
}

void LiveInput::quit(present::Nanoseconds now) {
    Action action;
    action.kind = Action::Kind::quit;
    add(now, action);
}

void LiveInput::add(present::Nanoseconds now, const Action& action) {
    const long long ms = stamp_ms(now);
    if (recorder_ != nullptr) recorder_->record(ms, action);
    // Noted when queued, not when delivered: otherwise a stick polled again before delivery would
    // queue the same change twice.
    note_applied(action);
    pending_.push_back({ms, action});
}

bool LiveInput::deliver(present::Nanoseconds now) {
    bool delivered = false;
    while (!pending_.empty() && pending_.front().ms * present::ns_per_ms <= now) {
        delivered = true;
        // Copied because pop_front destroys the element. A quit is thus off the queue before it
        // throws, and actions behind it stay undelivered.
        const Action action = pending_.front().action;
        pending_.pop_front();
        if (action.kind == Action::Kind::quit) throw present::ProgramEnd{0, {}};
        apply_input_action(input_, action);  // a full buffer loses the key, as on a PC
    }
    return delivered;
}

bool LiveInput::apply_now(const Action& action) {
    note_applied(action);
    return apply_input_action(input_, action);
}

void LiveInput::note_applied(const Action& action) {
    if (action.kind == Action::Kind::stick) {
        sent_.x = action.x;
        sent_.y = action.y;
    }
    // A button number other than 1 counts as button 2.
    if (action.kind == Action::Kind::button) (action.button == 1 ? sent_.button1 : sent_.button2) = action.down;
}

}  // namespace kestravon::host::sdl
