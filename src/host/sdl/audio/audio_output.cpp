/*
 * Opens SDL's default device and lets its callback pull sound from feed_, which the program thread
 * supplies. A device that fails to open leaves device_ zero and the reason in failure_; hold() and
 * the destructor then do nothing.
 */
#include "host/sdl/audio/audio_output.h"

#include <algorithm>

#include "host/sdl/quiet_stderr.h"
#include "host/sdl/wall_clock.h"

namespace kestravon::host::sdl {

AudioOutput::AudioOutput(const RendererSettings& settings) : feed_(settings) {
    const QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure_ = SDL_GetError();
        return;
    }
    const SDL_AudioSpec want = wanted(&AudioOutput::callback, this);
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
    // Closed before the members go, since the callback uses feed_ and muted_ through this object.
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
    // Silenced only after take(), so the feed's clock and queue keep moving while muted.
    if (output.muted()) std::fill(samples, samples + count, std::int16_t{0});
}

}  // namespace kestravon::host::sdl
