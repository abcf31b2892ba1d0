// Latency of the window's sound: from the machine time at which a tone starts
// to its first sample leaving the audio callback, through the renderer, the
// rate-controlled ring and a real SDL audio device (whatever SDL_AUDIODRIVER
// picks; SDL's dummy and disk drivers time their callbacks like a device).
// The program side runs as the window host does: machine time kept at the
// wall clock, samples rendered and queued at every millisecond.
//   BM_ToneToCallback: one tone from silence per iteration, the time reported
//   is its latency (manual time); target at most 30 ms. Counters: the worst
//   latency, the device's clock offset the rate control learnt, underruns in
//   the first two seconds (while it learns) and after, samples dropped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "host/sdl/device_feed.h"
#include "host/speaker_renderer.h"
#include "present/machine_time.h"
#include "present/sound.h"

namespace {

using namespace kestravon;
using Clock = std::chrono::steady_clock;

struct Device {
    host::sdl::DeviceFeed feed{48000.0};
    std::atomic<bool> armed{false};
    std::atomic<Clock::rep> heard_at{0};
    SDL_AudioDeviceID id = 0;

    static void SDLCALL callback(void* self, Uint8* stream, int length) {
        auto& device = *static_cast<Device*>(self);
        auto* samples = reinterpret_cast<std::int16_t*>(stream);
        const auto count = static_cast<std::size_t>(length) / sizeof(std::int16_t);
        device.feed.take(samples, count);
        if (device.armed.load(std::memory_order_acquire) &&
            std::any_of(samples, samples + count, [](std::int16_t s) { return s != 0; })) {
            device.heard_at.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
            device.armed.store(false, std::memory_order_release);
        }
    }
};

void BM_ToneToCallback(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Device device;
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Device::callback;
    want.userdata = &device;
    device.id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device.id == 0) {
        state.SkipWithError(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    present::MachineTime time;
    present::Sound sound(time);
    host::SpeakerRenderer renderer;
    sound.set_sink(&renderer);
    sound.play_music("MB");
    std::vector<std::int16_t> samples;
    const Clock::time_point start = Clock::now();
    SDL_PauseAudioDevice(device.id, 0);
    // One millisecond of the program: machine time up to the wall clock.
    const auto run_for = [&](std::chrono::nanoseconds length, auto&& until) {
        const Clock::time_point end = Clock::now() + length;
        for (Clock::time_point next = Clock::now(); Clock::now() < end && !until();) {
            next += std::chrono::milliseconds(1);
            std::this_thread::sleep_until(next);
            time.advance_to((Clock::now() - start).count());
            renderer.set_rate_ratio(device.feed.rate_ratio());
            sound.catch_up();
            renderer.render_until(time.now(), samples);
            device.feed.play(samples);
            samples.clear();
        }
    };
    run_for(std::chrono::seconds(2), [] { return false; });  // the rate control settles
    const double settling_underruns = static_cast<double>(device.feed.underruns());
    double worst = 0.0;
    for (auto _ : state) {
        sound.play_tone(0, 0);
        run_for(std::chrono::milliseconds(200), [] { return false; });
        device.heard_at.store(0);
        device.armed.store(true, std::memory_order_release);
        sound.play_tone(1000, 1);
        const Clock::time_point started = start + std::chrono::nanoseconds(time.now());
        run_for(std::chrono::milliseconds(500), [&] { return device.heard_at.load() != 0; });
        const Clock::time_point heard{Clock::duration{device.heard_at.load()}};
        const double latency = std::chrono::duration<double>(heard - started).count();
        if (device.heard_at.load() == 0) {
            state.SkipWithError("the tone never left the callback");
            break;
        }
        worst = std::max(worst, latency);
        state.SetIterationTime(latency);
    }
    state.counters["worst_ms"] = worst * 1000.0;
    state.counters["underruns_settling"] = settling_underruns;
    state.counters["underruns_after"] = static_cast<double>(device.feed.underruns()) - settling_underruns;
    state.counters["dropped"] = static_cast<double>(device.feed.dropped());
    state.counters["device_offset_pct"] = (device.feed.rate_ratio() - 1.0) * 100.0;
    SDL_CloseAudioDevice(device.id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_ToneToCallback)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
