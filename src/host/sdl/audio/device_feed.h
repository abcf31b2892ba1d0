#pragma once
// The window's sound, pulled by the audio device. The program thread tells
// of the speaker's changes as machine time passes; the audio callback renders
// them itself, on the device's clock.
//
// Program thread: each change goes into a lock-free queue (speaker()), and at
// every sync point it tells how far machine time has come and where machine
// time stands against the wall clock (reached()).
//
// Callback: the device's requests, through a delay-locked loop, give the wall
// time of each request's first sample. That sample goes out at the machine
// time of that wall moment less a fixed delay: the request's length, so the
// request ends where machine time stands, plus a margin for the program
// thread's rests. The wave keeps its pitch in samples exactly; a device whose
// clock is off the wall clock only moves each change of the speaker by its
// small difference, and every sound reaches the device a fixed time after its
// machine time.
//
// The program thread late by more than stall_limit while a tone sounds (it
// stalled): the callback fades the tone out, plays silence (an underrun) and
// fades it back in once the program has caught up. The callback never locks,
// waits or allocates.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/sdl/audio/device_clock.h"
#include "host/sdl/audio/spsc_ring.h"
#include "host/sound/speaker_renderer.h"
#include "present/sound.h"

namespace kestravon::host::sdl {

class DeviceFeed final : public present::SpeakerSink {
public:
    // Machine time's lead over the end of each request: the longest the
    // program thread rests while a tone sounds (rest.h), and a little more.
    static constexpr present::Nanoseconds margin = 8 * present::ns_per_ms;
    static constexpr present::Nanoseconds stall_limit = 75 * present::ns_per_ms;
    static constexpr std::size_t fade_samples = 48;

    explicit DeviceFeed(const RendererSettings& settings);

    // --- program thread ---
    void speaker(const present::SpeakerSegment& segment) override;
    // Machine time has reached `machine` (every change before it is told);
    // machine time t is due at wall time wall_at_zero + t.
    void reached(present::Nanoseconds machine, present::Nanoseconds wall_at_zero);
    // The volume (0..1) and the speaker filter from the next request on.
    void set_volume(double volume) { volume_.store(volume, std::memory_order_relaxed); }
    void set_speaker_filter(bool on) { filter_.store(on, std::memory_order_relaxed); }

    // --- audio callback ---
    // Fills `count` samples the device asks for at wall time `wall`.
    void take(std::int16_t* out, std::size_t count, present::Nanoseconds wall);

    // --- either side, for the host's report and for tests ---
    std::uint64_t underruns() const { return underruns_.load(std::memory_order_relaxed); }
    // Changes the queue could not hold (the device stopped asking).
    std::uint64_t dropped() const { return dropped_; }

private:
    static constexpr std::size_t piece = 4096;  // samples rendered at a time

    void take_changes_before(present::Nanoseconds end);
    void render(std::int16_t* out, std::size_t count);

    SpscRing<present::SpeakerSegment, 8192> changes_;
    std::atomic<present::Nanoseconds> reached_{0};
    std::atomic<present::Nanoseconds> wall_at_zero_{0};
    std::atomic<bool> started_{false};  // the program has told where it stands
    std::atomic<double> volume_;
    std::atomic<bool> filter_;
    static_assert(std::atomic<double>::is_always_lock_free);
    std::uint64_t dropped_ = 0;
    std::atomic<std::uint64_t> underruns_{0};

    // The callback's own.
    SpeakerRenderer renderer_;
    DeviceClock clock_;
    double ns_per_sample_;
    std::vector<std::int16_t> rendered_;
    bool stalled_ = false;
    double volume_applied_;  // as the renderer has them
    bool filter_applied_;
};

}  // namespace kestravon::host::sdl
