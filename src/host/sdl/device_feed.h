#pragma once
// The path of the samples from the program thread to the audio device's
// callback: a lock-free ring kept near a fixed fill by rate control. The
// callback side never locks, waits or allocates.
//
// Only a real underrun (the program stalled) leaves a gap: the callback
// fades out what it has and plays silence; the producer then fills the ring
// back to its target with silence and fades the sound in again. Samples that
// would overfill the ring (the device stalled) are dropped.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/sdl/rate_control.h"
#include "host/sdl/sample_ring.h"

namespace kestravon::host::sdl {

class DeviceFeed {
public:
    static constexpr std::size_t target_fill = 1024;  // 21 ms at 48 kHz
    static constexpr std::size_t high_water = 4096;
    static constexpr std::size_t fade_samples = 48;

    explicit DeviceFeed(double sample_rate);

    // --- program thread ---
    // The rate ratio for the samples rendered next (see RateControl).
    double rate_ratio();
    void play(const std::vector<std::int16_t>& samples);

    // --- audio callback ---
    // Fills `count` samples; silence for what the ring does not hold.
    void take(std::int16_t* out, std::size_t count);

    // --- either side, for tests and the host's report ---
    std::size_t fill() const { return ring_.size(); }
    std::uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
    std::uint64_t dropped() const { return dropped_; }

private:
    void refill_after_underrun();

    SampleRing<8192> ring_;
    RateControl control_;
    std::size_t produced_since_update_ = 0;
    std::size_t fade_in_left_ = 0;
    std::uint64_t dropped_ = 0;
    std::atomic<std::uint64_t> underruns_{0};
    std::atomic<bool> started_{false};  // the first samples have arrived
    std::atomic<bool> ran_dry_{false};
};

}  // namespace kestravon::host::sdl
