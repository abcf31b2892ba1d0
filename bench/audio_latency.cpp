// The window's sound on the real clock, with the host's real rhythm: the
// program thread runs machine time ahead of the wall clock in bursts and
// rests 8, 16, 25 and 50 ms in turn between them, hands the speaker's changes
// to DeviceFeed and sleeps; a device thread asks for 256 samples at a time at
// its own rate (exactly 48 kHz, 1 % fast, 1 % slow), or SDL's own audio
// device (whatever SDL_AUDIODRIVER picks) does. The session: tone groups
// after silent waits of 1 to 10 s.
//   Counters: latency from a group's machine time to the device's request
//   that takes its first sample (median and maximum, ms), gaps (sounds beyond
//   the groups, and underruns), the worst pitch error of any tone (%).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "host/sdl/audio/device_feed.h"
#include "host/sdl/wall_clock.h"
#include "present/machine_time.h"
#include "present/sound.h"
#include "support/tone_session.h"

namespace {

using namespace kestravon;
using present::Nanoseconds;
using present::ns_per_ms;
using present::ns_per_second;

constexpr std::size_t request = 256;

const std::vector<testing::ToneGroup> session = {
    {1 * ns_per_second, {500}},
    {10 * ns_per_second, {500, 2000}},
    {1 * ns_per_second, {262, 1000, 4000}},
    {2 * ns_per_second, {1500, 330}},
};

// What the device side records, kept from allocating while it runs.
struct Recorder {
    explicit Recorder(std::size_t samples) {
        record.played.reserve(samples);
        record.request_at.reserve(samples / request + 1);
    }
    void take(host::sdl::DeviceFeed& feed, std::int16_t* out, std::size_t count) {
        const Nanoseconds wall = host::sdl::steady_now();
        feed.take(out, count, wall);
        if (record.played.size() + count > record.played.capacity()) return;
        record.request_at.push_back(wall);
        record.played.insert(record.played.end(), out, out + count);
    }
    testing::DeviceRecord record;
};

// The program thread, as the window host runs it, until the session ends.
void run_program(host::sdl::DeviceFeed& feed, Nanoseconds wall_at_zero, std::vector<Nanoseconds>& group_at) {
    present::MachineTime time;
    present::Sound sound(time);
    sound.set_sink(&feed);
    sound.play_music("MB");
    const std::vector<testing::PlannedTone> plan = testing::plan_tones(session, group_at);
    const Nanoseconds end = group_at.back() + ns_per_second;
    constexpr int rests[] = {8, 16, 25, 50};
    std::size_t next_tone = 0;
    for (std::size_t turn = 0; time.now() < end; ++turn) {
        const Nanoseconds step = rests[turn % 4] * ns_per_ms;
        const Nanoseconds target = host::sdl::steady_now() - wall_at_zero + step;
        for (; next_tone < plan.size() && plan[next_tone].at <= target; ++next_tone) {
            time.advance_to(plan[next_tone].at);
            sound.play_tone(plan[next_tone].hz, testing::group_tone_ticks);
        }
        time.advance_to(target);
        sound.catch_up();
        feed.reached(time.now(), wall_at_zero);
        std::this_thread::sleep_for(std::chrono::nanoseconds(step));
    }
}

// The device's drift against the wall clock, from its own requests.
double measured_drift(const testing::DeviceRecord& record) {
    const double seconds = static_cast<double>(record.request_at.back() - record.request_at.front()) / ns_per_second;
    return static_cast<double>(record.played.size() - record.request) / seconds / 48000.0 - 1.0;
}

void report(benchmark::State& state, const testing::DeviceRecord& record, const std::vector<Nanoseconds>& group_at,
            Nanoseconds wall_at_zero, const host::sdl::DeviceFeed& feed) {
    if (record.request_at.size() < 2) {
        state.SkipWithError("the device asked for nothing");
        return;
    }
    const double drift = measured_drift(record);
    testing::DeviceRecord heard_record = record;
    for (const Nanoseconds at : group_at) heard_record.group_due.push_back(at + wall_at_zero);
    const testing::Heard heard = testing::listen(heard_record, session, drift);
    if (heard.latencies.empty()) {
        state.SkipWithError("nothing was heard");
        return;
    }
    state.counters["latency_median_ms"] = static_cast<double>(testing::median(heard.latencies)) / ns_per_ms;
    state.counters["latency_max_ms"] =
        static_cast<double>(*std::max_element(heard.latencies.begin(), heard.latencies.end())) / ns_per_ms;
    state.counters["gaps"] = static_cast<double>(heard.sounds) - static_cast<double>(session.size());
    state.counters["underruns"] = static_cast<double>(feed.underruns());
    state.counters["worst_pitch_error_pct"] = heard.worst_pitch_error * 100.0;
    state.counters["device_drift_pct"] = drift * 100.0;
}

// A device thread at 48 kHz off by state.range(0) tenths of a percent.
void BM_DeviceThread(benchmark::State& state) {
    const double drift = static_cast<double>(state.range(0)) / 1000.0;
    for (auto _ : state) {
        host::sdl::DeviceFeed feed(host::RendererSettings{});
        Recorder recorder(30 * 48000 * 2);
        std::atomic<bool> done{false};
        const Nanoseconds wall_at_zero = host::sdl::steady_now();
        std::thread device([&] {
            std::vector<std::int16_t> buffer(request);
            const double period = static_cast<double>(request) * ns_per_second / (48000.0 * (1.0 + drift));
            const auto start = std::chrono::steady_clock::now();
            for (std::int64_t n = 1; !done.load(std::memory_order_acquire); ++n) {
                std::this_thread::sleep_until(start + std::chrono::nanoseconds(static_cast<std::int64_t>(period * n)));
                recorder.take(feed, buffer.data(), request);
            }
        });
        std::vector<Nanoseconds> group_at;
        run_program(feed, wall_at_zero, group_at);
        done.store(true, std::memory_order_release);
        device.join();
        report(state, recorder.record, group_at, wall_at_zero, feed);
    }
}
BENCHMARK(BM_DeviceThread)->Arg(0)->Arg(10)->Arg(-10)->Iterations(1)->Unit(benchmark::kSecond);

// SDL's device, with its own clock.
void BM_SdlDevice(benchmark::State& state) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    for (auto _ : state) {
        host::RendererSettings settings;
        host::sdl::DeviceFeed feed(settings);
        Recorder recorder(30 * 48000 * 2);
        struct Device {
            host::sdl::DeviceFeed* feed;
            Recorder* recorder;
            static void SDLCALL callback(void* self, Uint8* stream, int length) {
                auto& d = *static_cast<Device*>(self);
                d.recorder->take(*d.feed, reinterpret_cast<std::int16_t*>(stream),
                                 static_cast<std::size_t>(length) / sizeof(std::int16_t));
            }
        } device{&feed, &recorder};
        SDL_AudioSpec want{};
        want.freq = 48000;
        want.format = AUDIO_S16SYS;
        want.channels = 1;
        want.samples = request;
        want.callback = &Device::callback;
        want.userdata = &device;
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (id == 0) {
            state.SkipWithError(SDL_GetError());
            break;
        }
        const Nanoseconds wall_at_zero = host::sdl::steady_now();
        SDL_PauseAudioDevice(id, 0);
        std::vector<Nanoseconds> group_at;
        run_program(feed, wall_at_zero, group_at);
        SDL_CloseAudioDevice(id);
        report(state, recorder.record, group_at, wall_at_zero, feed);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_SdlDevice)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
