// The key-and-clock wait: passes with nothing new taken in one step.
#include "present/key_and_clock_loop.h"

namespace kestravon::present {

KeyAndClockLoop::KeyAndClockLoop(MachineTime& time, Input& input, RandomClock& clock)
    : time_(time), input_(input), clock_(clock), waiting_(time) {}

std::string KeyAndClockLoop::poll_key() {
    // Keys come and the text's second changes only at sync points: until the
    // next one, the passes after one with nothing new are alike.
    if (alike_) time_.pass_alike(started_);
    alike_ = false;
    started_ = time_.now();
    std::string key = input_.poll_key();
    key_came_ = !key.empty();
    return key;
}

std::string KeyAndClockLoop::time_of_day_text() {
    std::string text = clock_.time_of_day_text();
    alike_ = !key_came_ && text_read_ && text == text_;
    text_read_ = true;
    text_ = text;
    return text;
}

}  // namespace kestravon::present
