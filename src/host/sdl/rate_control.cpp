#include "host/sdl/rate_control.h"

#include <algorithm>
#include <cmath>

namespace kestravon::host::sdl {

namespace {

// The fill is seen between the device's requests, so it jumps by a whole
// request at a time: it is smoothed over a tenth of a second first.
constexpr double smoothing_seconds = 0.1;
// Steering: a fill off by its whole target asks for 8 % (held at 0.5 %).
constexpr double proportional = 0.08;
// Learning: a fill off by its whole target moves the offset by 10 % a second,
// so a device 2 % fast is learnt within a second, before the ring runs dry.
constexpr double integral = 0.1;
// Learning stops while the fill is beyond twice its target (the device
// stopped taking samples) or the ring is empty.
constexpr double learning_band = 1.0;

}  // namespace

RateControl::RateControl(double target_fill, double rate) : target_(target_fill), rate_(rate), smoothed_(target_fill) {}

double RateControl::update(double fill, std::size_t produced) {
    const double seconds = static_cast<double>(produced) / rate_;
    smoothed_ += (fill - smoothed_) * std::min(1.0, seconds / smoothing_seconds);
    // Too full: the device is slower than the producer, so fewer samples.
    const double error = (smoothed_ - target_) / target_;
    if (std::abs(error) < learning_band) {
        offset_ = std::clamp(offset_ - integral * error * seconds, -offset_limit, offset_limit);
    }
    return 1.0 + offset_ + std::clamp(-proportional * error, -steering_limit, steering_limit);
}

void RateControl::restart() { smoothed_ = target_; }

}  // namespace kestravon::host::sdl
