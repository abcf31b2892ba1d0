#pragma once
// The audio device's clock against the wall clock, from the device's own
// requests: a delay-locked loop on the moments the callback is called and the
// samples it asks for. It smooths away the jitter of those moments (the audio
// thread wakes a little early or late) and learns the device's true rate, so
// the wall time of each sample follows the device steadily.
#include <cstddef>

#include "present/machine_time.h"

namespace kestravon::host::sdl {

class DeviceClock {
public:
    // Off by more than this (the device was held, or stalled) the loop starts
    // again from the request's own moment.
    static constexpr present::Nanoseconds restart_after = 50 * present::ns_per_ms;

    explicit DeviceClock(int sample_rate);

    // The device asks for `count` samples at wall time `wall`; returns the
    // steady wall time of the first of them.
    present::Nanoseconds request(present::Nanoseconds wall, std::size_t count);

    // Nanoseconds of the wall clock per sample of the device, as learnt.
    double ns_per_sample() const { return ns_per_sample_; }

private:
    double nominal_;         // ns per sample at the device's nominal rate
    double ns_per_sample_;   // as learnt
    double expected_ = 0.0;  // the wall time the next request is due
    bool started_ = false;
};

}  // namespace kestravon::host::sdl
