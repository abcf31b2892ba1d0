#include "host/sdl/audio/device_clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kestravon::host::sdl {

namespace {

// The loop's bandwidth: jitter faster than this is smoothed away, the device's
// drift against the wall clock (far slower) is followed.
constexpr double bandwidth_hz = 0.5;
// A device off its nominal rate by more than this is taken at the limit.
constexpr double rate_limit = 0.1;

}  // namespace

DeviceClock::DeviceClock(int sample_rate)
    : nominal_(static_cast<double>(present::ns_per_second) / sample_rate), ns_per_sample_(nominal_) {}

present::Nanoseconds DeviceClock::request(present::Nanoseconds wall, std::size_t count) {
    const auto now = static_cast<double>(wall);
    const double error = now - expected_;
    if (!started_ || std::abs(error) > static_cast<double>(restart_after)) {
        started_ = true;
        expected_ = now + static_cast<double>(count) * ns_per_sample_;
        return wall;
    }
    // A second-order loop (a phase and a rate), tuned for this request's
    // length: omega is the bandwidth in radians per request.
    const double period = static_cast<double>(count) * ns_per_sample_;
    const double omega = 2.0 * std::numbers::pi * bandwidth_hz * period / static_cast<double>(present::ns_per_second);
    const double steady = expected_ + std::numbers::sqrt2 * omega * error;
    ns_per_sample_ = std::clamp(ns_per_sample_ + omega * omega * error / static_cast<double>(count),
                                nominal_ * (1.0 - rate_limit), nominal_ * (1.0 + rate_limit));
    expected_ = steady + static_cast<double>(count) * ns_per_sample_;
    return std::llround(steady);
}

}  // namespace kestravon::host::sdl
