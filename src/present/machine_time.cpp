#include "present/machine_time.h"

#include <algorithm>
#include <cmath>

#include "present/error.h"

namespace kestravon::present {

void MachineTime::set_speed(double speed) {
    if (!(speed > 0.0) || !std::isfinite(speed)) {
        throw ProgramError("set_speed", "speed must be a positive number");
    }
    speed_ = speed;
}

Nanoseconds MachineTime::scaled(Nanoseconds cost) const {
    return speed_ == 1.0 ? cost : static_cast<Nanoseconds>(static_cast<double>(cost) / speed_);
}

void MachineTime::charge(Nanoseconds cost) {
    now_ += scaled(cost);
    if (now_ >= next_sync_) run_syncs();
}

void MachineTime::charge_repeatedly(Nanoseconds cost, std::int64_t times) {
    const Nanoseconds step = scaled(cost);
    while (times > 0) {
        // The charges up to the first one that reaches the next sync point.
        std::int64_t count = times;
        if (step > 0) count = std::min(times, std::max<std::int64_t>(1, (next_sync_ - now_ + step - 1) / step));
        now_ += count * step;
        times -= count;
        if (now_ >= next_sync_) run_syncs();
    }
}

std::int64_t MachineTime::charges_before_sync(Nanoseconds cost) const {
    const Nanoseconds step = scaled(cost);
    if (step <= 0) return 0;
    return (next_sync_ - now_ + step - 1) / step - 1;
}

void MachineTime::pass_alike(Nanoseconds started) {
    const Nanoseconds step = now_ - started;
    // A host call during the pass (the next one has moved on) may have
    // brought something new for the next pass.
    if (step <= 0 || started < next_sync_ - sync_interval) return;
    now_ += (next_sync_ - 1 - now_) / step * step;
}

void MachineTime::advance_to(Nanoseconds t) {
    if (hook_ == nullptr) {  // nobody to call back: jump straight there
        if (t > now_) now_ = t;
        next_sync_ = (now_ / sync_interval + 1) * sync_interval;
        return;
    }
    target_ = t;
    while (now_ < t) {
        now_ = t < next_sync_ ? t : next_sync_;
        if (now_ >= next_sync_) run_syncs();
    }
}

void MachineTime::idle() { advance_to(next_sync_); }

void MachineTime::run_syncs() {
    // Schedule the next point before calling out: the hook may advance time
    // itself (never recursively into another sync, as next_sync_ has moved).
    next_sync_ = (now_ / sync_interval + 1) * sync_interval;
    if (hook_ != nullptr) hook_->sync(now_);
}

void MachineTime::wait_frame_deadline() {
    if (next_frame_ < 0 || now_ > next_frame_) {
        next_frame_ = now_;
    } else {
        advance_to(next_frame_);
    }
    next_frame_ += frame_period_;
}

}  // namespace kestravon::present
