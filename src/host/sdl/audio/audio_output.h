#pragma once
// The audio device: SDL's audio callback renders the speaker's changes that
// the program thread hands it (DeviceFeed), on the device's clock; it never
// locks, waits or allocates.
#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <string>

#include "host/sdl/audio/device_feed.h"

namespace kestravon::host::sdl {

class AudioOutput {
public:
    static constexpr int sample_rate = 48000;
    // The device asks for 256 samples (5.3 ms) at a time, so a sound reaches
    // it 8 to 13 ms after its machine time (DeviceFeed). In a page the
    // browser calls back on the program's own thread, between its rests: 512.
#if defined(__EMSCRIPTEN__)
    static constexpr int device_samples = 512;
#else
    static constexpr int device_samples = 256;
#endif

    // What the game asks of the device (mono, 16 bit, 48 kHz, device_samples
    // a buffer), calling `callback` with `userdata`. The bench's floors open
    // the same.
    static SDL_AudioSpec wanted(SDL_AudioCallback callback, void* userdata) {
        SDL_AudioSpec want{};
        want.freq = sample_rate;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = device_samples;
        want.callback = callback;
        want.userdata = userdata;
        return want;
    }

    // Opens the default device as wanted(). Check open().
    explicit AudioOutput(const RendererSettings& settings);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open() const { return device_ != 0; }
    // Why the device could not be opened.
    const std::string& failure() const { return failure_; }

    // Program thread: where the speaker's changes go.
    present::SpeakerSink& speaker() { return feed_; }
    // Program thread: machine time has reached `machine`, which is due at
    // wall time wall_at_zero + machine.
    void reached(present::Nanoseconds machine, present::Nanoseconds wall_at_zero) {
        feed_.reached(machine, wall_at_zero);
    }
    // The volume (0..1) and the speaker filter, from the device's next request.
    void set_volume(double volume) { feed_.set_volume(volume); }
    void set_speaker_filter(bool on) { feed_.set_speaker_filter(on); }
    // Times the program stalled while a tone sounded and the sound faded out.
    std::uint64_t underruns() const { return feed_.underruns(); }

    // Holds the sound (pause) or lets it go on where it stopped.
    void hold(bool held);
    // Muted, the device goes on taking samples but plays silence.
    void set_muted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }

private:
    static void SDLCALL callback(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::string failure_;
    DeviceFeed feed_;
    std::atomic<bool> muted_{false};
};

}  // namespace kestravon::host::sdl
