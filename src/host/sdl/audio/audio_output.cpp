#include "host/sdl/audio/audio_output.h"

#include <algorithm>

#include "host/sdl/quiet_stderr.h"
#include "host/sdl/wall_clock.h"

namespace kestravon::host::sdl {

namespace {

// The device asks for 256 samples (5.3 ms) at a time, so a sound reaches it
// 8 to 13 ms after its machine time (DeviceFeed). In a page the browser calls
// back on the program's own thread, between its rests: 512 as before.
#if defined(__EMSCRIPTEN__)
constexpr int device_samples = 512;
#else
constexpr int device_samples = 256;
#endif

}  // namespace

AudioOutput::AudioOutput(const RendererSettings& settings) : feed_(settings) {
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

void AudioOutput::hold(bool held) {
    if (device_ != 0) SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void SDLCALL AudioOutput::callback(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<AudioOutput*>(self);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
    output.feed_.take(samples, count, steady_now());
    if (output.muted()) std::fill(samples, samples + count, std::int16_t{0});
}

}  // namespace kestravon::host::sdl
