// A null audio device for the window measurements, loaded with LD_PRELOAD in
// front of SDL2: it takes the program's sound at exactly the rate it asked
// for, on the monotonic clock, one buffer per wake-up, as a sound card would,
// and throws it away. SDL's own dummy and disk drivers sleep a whole number
// of milliseconds per buffer (10 ms for 512 samples at 48 kHz), so they take
// samples 6.7 % fast (or, with a longer delay, a few per cent slow), which
// skews everything the sound path does.
//
// It stands in for SDL_OpenAudioDevice and the calls on the device it opens
// (pause, lock, status, close); everything else is SDL's own. Only the
// callback way of feeding sound is served: a program that opens the device
// without a callback gets an error. At close, KESTRAVON_NULL_AUDIO_LOG=FILE
// gets a line "SAMPLES SECONDS UNDERRUNS": the samples taken (silence while
// paused), the time from opening to the last buffer taken, and how many
// buffers came late.
#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "monotonic.h"

namespace {

constexpr SDL_AudioDeviceID our_device = 0x4E554C;  // no SDL device gets so high a number

struct Device {
    SDL_AudioSpec opened{};
    std::vector<Uint8> buffer;
    SDL_mutex* lock = nullptr;
    pthread_t thread{};
    std::atomic<bool> open{false};
    std::atomic<bool> paused{true};
    long long samples = 0;  // taken, played or paused
    long long underruns = 0;
    long long began = 0;
    long long last = 0;  // when the last buffer was taken
};

Device device;

int bytes_per_sample(SDL_AudioFormat format) { return SDL_AUDIO_BITSIZE(format) / 8; }

void* run(void*) {
    const long long period = device.opened.samples * 1'000'000'000LL / device.opened.freq;
    device.began = monotonic_ns();
    long long due = device.began + period;
    while (device.open) {
        sleep_until(due);
        if (!device.open) break;
        if (device.paused) {
            std::memset(device.buffer.data(), device.opened.silence, device.buffer.size());
        } else {
            SDL_LockMutex(device.lock);
            device.opened.callback(device.opened.userdata, device.buffer.data(),
                                   static_cast<int>(device.buffer.size()));
            SDL_UnlockMutex(device.lock);
        }
        device.samples += device.opened.samples;
        device.last = monotonic_ns();
        due += period;
        // A card that was not fed in time plays on: the buffers missed are gone.
        const long long now = monotonic_ns();
        if (now >= due) {
            ++device.underruns;
            due = now + period;
        }
    }
    return nullptr;
}

}  // namespace

extern "C" {

SDL_AudioDeviceID SDL_OpenAudioDevice(const char*, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                                      int) {
    if (iscapture != 0 || desired == nullptr || desired->callback == nullptr || device.open) {
        SDL_SetError("the bench's null audio device plays one callback stream only");
        return 0;
    }
    device.opened = *desired;
    if (device.opened.freq <= 0) device.opened.freq = 48000;
    if (device.opened.channels == 0) device.opened.channels = 1;
    if (device.opened.samples == 0) device.opened.samples = 512;
    if (device.opened.format == 0) device.opened.format = AUDIO_S16SYS;
    device.opened.silence = SDL_AUDIO_ISSIGNED(device.opened.format) ? 0 : 0x80;
    device.opened.size =
        static_cast<Uint32>(device.opened.samples * device.opened.channels * bytes_per_sample(device.opened.format));
    device.buffer.assign(device.opened.size, device.opened.silence);
    if (obtained != nullptr) *obtained = device.opened;
    device.lock = SDL_CreateMutex();
    device.paused = true;
    device.samples = 0;
    device.underruns = 0;
    device.open = true;
    if (pthread_create(&device.thread, nullptr, run, nullptr) != 0) {
        device.open = false;
        SDL_SetError("the bench's null audio device has no thread");
        return 0;
    }
    return our_device;
}

void SDL_PauseAudioDevice(SDL_AudioDeviceID id, int pause_on) {
    if (id == our_device) device.paused = pause_on != 0;
}

SDL_AudioStatus SDL_GetAudioDeviceStatus(SDL_AudioDeviceID id) {
    if (id != our_device || !device.open) return SDL_AUDIO_STOPPED;
    return device.paused ? SDL_AUDIO_PAUSED : SDL_AUDIO_PLAYING;
}

void SDL_LockAudioDevice(SDL_AudioDeviceID id) {
    if (id == our_device) SDL_LockMutex(device.lock);
}

void SDL_UnlockAudioDevice(SDL_AudioDeviceID id) {
    if (id == our_device) SDL_UnlockMutex(device.lock);
}

void SDL_CloseAudioDevice(SDL_AudioDeviceID id) {
    if (id != our_device || !device.open) return;
    device.open = false;
    pthread_join(device.thread, nullptr);
    SDL_DestroyMutex(device.lock);
    if (const char* path = std::getenv("KESTRAVON_NULL_AUDIO_LOG"); path != nullptr && *path != '\0') {
        if (std::FILE* log = std::fopen(path, "w"); log != nullptr) {
            std::fprintf(log, "%lld %.6f %lld\n", device.samples, (device.last - device.began) / 1e9, device.underruns);
            std::fclose(log);
        }
    }
}

}  // extern "C"
