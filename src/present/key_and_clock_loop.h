#pragma once
// A busy loop that waits for a key while it watches the time of day: each
// pass polls for a key and then reads the time-of-day text. A pass that gets
// no key and the same text as the pass before it is followed by passes that
// do just the same until a key or a new second can come; those are passed in
// one step, with the same time charged and the host called at the same
// moments as pass by pass.
#include <string>

#include "present/input.h"
#include "present/machine_time.h"
#include "present/random_clock.h"

namespace kestravon::present {

class KeyAndClockLoop {
public:
    // For as long as it lives the program waits only for input, which a
    // real-time host may sleep until.
    KeyAndClockLoop(MachineTime& time, Input& input, RandomClock& clock);
    KeyAndClockLoop(const KeyAndClockLoop&) = delete;
    KeyAndClockLoop& operator=(const KeyAndClockLoop&) = delete;

    // Begins a pass: the key waiting, empty if none. The passes must cost
    // the same each time while nothing new comes.
    std::string poll_key();
    // The time-of-day text, read once in each pass after its key.
    std::string time_of_day_text();

private:
    MachineTime& time_;
    Input& input_;
    RandomClock& clock_;
    MachineTime::WaitingForHost waiting_;
    Nanoseconds started_ = 0;  // when the pass under way began
    bool alike_ = false;       // the pass under way brought nothing new
    bool key_came_ = false;    // ... a key, so far
    bool text_read_ = false;   // a text was read before
    std::string text_;
};

}  // namespace kestravon::present
