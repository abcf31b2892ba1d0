// The window's audio path against a fake device whose clock runs off the wall
// clock: the program renders each millisecond of machine time, the device
// takes 512 samples at a time at its own rate.
#include "host/sdl/device_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "host/speaker_renderer.h"
#include "present/machine_time.h"
#include "present/sound.h"
#include "support/speaker_samples.h"

namespace kestravon::host::sdl {
namespace {

using present::Nanoseconds;
using present::ns_per_second;

constexpr double rate = 48000.0;
constexpr std::size_t request = 512;
constexpr double seconds = 60.0;
constexpr double settled = 10.0;   // wall seconds
constexpr int tone_hz = 1000;      // sounds at 1193180 / 1193 Hz
constexpr float whole_run = 2978;  // ticks: the longest tone, 112 s
// The tone stops for a moment here (machine seconds), to time its return.
constexpr double pause_at = 40.0, pause_length = 0.2;

struct Stall {
    double at = 0.0, length = 0.0;  // wall seconds in which the program does not run
};

struct DeviceRun {
    testing::Samples played;            // what left the callback
    std::vector<double> request_at;     // wall time of each request
    std::vector<std::size_t> fill;      // fill before each request
    std::uint64_t underruns_settled = 0, underruns_total = 0, dropped = 0;
    double latency = 0.0;               // seconds, from the tone's return to its first sample out
};

DeviceRun run_device(double drift, Stall stall = {}) {
    present::MachineTime time;
    present::Sound sound(time);
    SpeakerRenderer renderer;
    sound.set_sink(&renderer);
    DeviceFeed feed(rate);
    sound.play_music("MB");
    sound.play_tone(tone_hz, whole_run);

    DeviceRun run;
    const double device_rate = rate * (1.0 + drift);
    double next_request = request / device_rate;
    double next_step = 0.001;
    double returned_at = -1.0;  // machine seconds
    bool paused = false;
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> buffer(request);
    while (std::min(next_request, next_step) < seconds) {
        if (next_request <= next_step) {
            run.request_at.push_back(next_request);
            run.fill.push_back(feed.fill());
            feed.take(buffer.data(), request);
            run.played.insert(run.played.end(), buffer.begin(), buffer.end());
            if (next_request < settled) run.underruns_settled = feed.underruns();
            next_request += request / device_rate;
            continue;
        }
        const double wall = next_step;
        next_step += 0.001;
        if (wall >= stall.at && wall < stall.at + stall.length) continue;
        // After a stall machine time goes on from where it stood.
        const double machine = wall >= stall.at + stall.length ? wall - stall.length : wall;
        time.advance_to(static_cast<Nanoseconds>(std::llround(machine * ns_per_second)));
        if (!paused && machine >= pause_at) {
            sound.play_tone(tone_hz, 0);
            paused = true;
        } else if (paused && returned_at < 0 && machine >= pause_at + pause_length) {
            sound.play_tone(tone_hz, whole_run);
            returned_at = static_cast<double>(time.now()) / ns_per_second;
        }
        renderer.set_rate_ratio(feed.rate_ratio());
        sound.catch_up();
        renderer.render_until(time.now(), samples);
        feed.play(samples);
        samples.clear();
    }
    run.underruns_total = feed.underruns();
    run.underruns_settled = run.underruns_total - run.underruns_settled;
    run.dropped = feed.dropped();
    // The first request after the pause that carries sound.
    const double returned_wall = returned_at + (returned_at >= stall.at ? stall.length : 0.0);
    for (std::size_t r = 0; r < run.request_at.size(); ++r) {
        if (run.request_at[r] < returned_wall) continue;
        const auto begin = run.played.begin() + static_cast<std::ptrdiff_t>(r * request);
        if (std::any_of(begin, begin + request, [](std::int16_t s) { return s != 0; })) {
            run.latency = run.request_at[r] - returned_wall;
            break;
        }
    }
    return run;
}

// The index of the first sample that left the callback at or after wall time t.
std::size_t played_at(const DeviceRun& run, double t) {
    const auto r = std::lower_bound(run.request_at.begin(), run.request_at.end(), t) - run.request_at.begin();
    return static_cast<std::size_t>(r) * request;
}

// Half-second stretches of the device's output between wall times from and
// to: their pitch as heard (the device's samples at the device's true rate),
// and whether any holds two zero samples in a row (a gap in the tone).
struct Heard {
    double worst_pitch_error = 0.0;
    bool gap = false;
};

Heard listen(const DeviceRun& run, double drift, double from, double to) {
    Heard heard;
    const double device_rate = rate * (1.0 + drift);
    const double expected = double(present::Sound::tone_clock_hz) / present::Sound::tone_divisor(tone_hz);
    for (double t = from; t + 0.5 <= to; t += 0.5) {
        const std::size_t begin = played_at(run, t), end = played_at(run, t + 0.5);
        const double hz = testing::measured_hz(run.played, begin, end, device_rate);
        heard.worst_pitch_error = std::max(heard.worst_pitch_error, std::abs(hz / expected - 1.0));
        for (std::size_t i = begin + 1; i < end; ++i) heard.gap = heard.gap || (run.played[i] == 0 && run.played[i - 1] == 0);
    }
    return heard;
}

TEST(DeviceFeed, ADeviceClockOffByOnePercentGivesNoGapNoDropAndTruePitch) {
    for (const double drift : {0.01, -0.01}) {
        SCOPED_TRACE(::testing::Message() << "device clock off by " << drift * 100 << " %");
        const DeviceRun run = run_device(drift);
        EXPECT_EQ(run.underruns_settled, 0U);
        EXPECT_EQ(run.dropped, 0U);
        const auto first = static_cast<std::size_t>(std::lower_bound(run.request_at.begin(), run.request_at.end(), settled) -
                                                    run.request_at.begin());
        const auto [low, high] = std::minmax_element(run.fill.begin() + static_cast<std::ptrdiff_t>(first), run.fill.end());
        EXPECT_GE(*low, DeviceFeed::target_fill - request);
        EXPECT_LE(*high, DeviceFeed::target_fill + request);
        for (const auto& [from, to] : {std::pair{settled, pause_at}, std::pair{pause_at + pause_length + 0.1, seconds}}) {
            const Heard heard = listen(run, drift, from, to);
            EXPECT_LT(heard.worst_pitch_error, RateControl::steering_limit);
            EXPECT_FALSE(heard.gap);
        }
        // From the machine time of a tone's start to its first sample out.
        EXPECT_GT(run.latency, 0.0);
        EXPECT_LE(run.latency, 0.030);
    }
}

TEST(DeviceFeed, AStalledProgramGivesSilenceThenTheSoundComesBackSmoothly) {
    const Stall stall{20.0, 0.2};
    const DeviceRun run = run_device(-0.01, stall);
    EXPECT_GE(run.underruns_total, 1U);
    EXPECT_EQ(run.dropped, 0U);
    // While the program stands still the device plays silence...
    const std::size_t quiet_from = played_at(run, stall.at + 0.05), quiet_to = played_at(run, stall.at + stall.length);
    EXPECT_TRUE(std::all_of(run.played.begin() + static_cast<std::ptrdiff_t>(quiet_from),
                            run.played.begin() + static_cast<std::ptrdiff_t>(quiet_to),
                            [](std::int16_t s) { return s == 0; }));
    // ...no louder than the tone itself on the way in and out (its peak
    // varies a little with where the edges fall between samples)...
    const auto loudest = [&](double from, double to) {
        int peak = 0;
        for (std::size_t i = played_at(run, from); i < played_at(run, to); ++i) {
            peak = std::max(peak, std::abs(int{run.played[i]}));
        }
        return peak;
    };
    EXPECT_LE(loudest(stall.at - 1.0, stall.at + stall.length + 1.0), 1.02 * loudest(settled, stall.at - 1.0));
    // ...and afterwards the tone plays on without a gap.
    const Heard heard = listen(run, -0.01, stall.at + stall.length + 1.0, pause_at);
    EXPECT_FALSE(heard.gap);
    EXPECT_LT(heard.worst_pitch_error, RateControl::steering_limit);
}

}  // namespace
}  // namespace kestravon::host::sdl
