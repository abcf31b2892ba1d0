/*
 * Moves rendered samples from the program thread through ring_ to SDL's callback and steers the
 * ring's level on the way. play() adds samples and first pads a nearly empty ring with silence;
 * callback() drains it and fills what is missing with zeros. Without a device, play() and hold()
 * do nothing.
 */
#include "host/sdl/audio_output.h"

#include <algorithm>
#include <array>

#include "host/sdl/quiet_stderr.h"

namespace kestravon::host::sdl {

namespace {

// The device asks for 512 samples (10.7 ms) at a time; the ring holds about
// 21 ms before a request and at least 10 ms after one, so together the sound
// trails the program by 20 to 30 ms.
constexpr int device_samples = 512;
// Levels in samples: at 48 kHz, 256 is about 5 ms, 1024 about 21 ms and 4096 about 85 ms.
constexpr std::size_t low_water = 256;
constexpr std::size_t target_level = 1024;
constexpr std::size_t high_water = 4096;

}  // namespace

AudioOutput::AudioOutput() {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = sample_rate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = device_samples;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        failure_ = SDL_GetError();
        // Undone here because the destructor skips a zero device_.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::play(const std::vector<std::int16_t>& samples) {
    if (device_ == 0 || samples.empty()) return;
    const std::size_t level = ring_.size();
    // The whole batch is dropped, so the delay cannot keep growing.
    if (level > high_water) return;
    if (level < low_water) {
        static constexpr std::array<std::int16_t, target_level> silence{};
        // A level of 100 gets 924 zeros, which brings it to 1024 before the new samples.
        ring_.push(silence.data(), target_level - level);
    }
    ring_.push(samples.data(), samples.size());
}

void AudioOutput::hold(bool held) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void SDLCALL AudioOutput::callback(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<AudioOutput*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    const std::size_t taken = output.ring_.pop(samples, count);
    // Muting still pops, so the ring keeps draining.
    const std::size_t silent_from = output.muted() ? 0 : taken;
    std::fill(samples + silent_from, samples + count, std::int16_t{0});
}

}  // namespace kestravon::host::sdl
