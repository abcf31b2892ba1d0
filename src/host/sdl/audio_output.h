#pragma once
// The audio device: samples rendered on the program thread travel through a
// lock-free ring to SDL's audio callback, which never locks or waits. Rate
// control keeps the ring about 21 ms full (DeviceFeed); an empty ring plays
// silence.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "host/sdl/device_feed.h"

namespace kestravon::host::sdl {

class AudioOutput {
public:
    static constexpr int sample_rate = 48000;

    // Opens the default device (mono, 16 bit, 48 kHz). Check open().
    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open() const { return device_ != 0; }
    // Why the device could not be opened.
    const std::string& failure() const { return failure_; }

    // Program thread: the rate ratio at which to render the next samples, so
    // that the device's clock neither drains nor floods the ring.
    double rate_ratio() { return feed_.rate_ratio(); }
    // Program thread: queues rendered samples.
    void play(const std::vector<std::int16_t>& samples);

    // Holds the sound (pause) or lets it go on where it stopped.
    void hold(bool held);
    // Muted, the device goes on taking samples but plays silence.
    void set_muted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }

private:
    static void SDLCALL callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::string failure_;
    DeviceFeed feed_{sample_rate};
    std::atomic<bool> muted_{false};
};

}  // namespace kestravon::host::sdl
