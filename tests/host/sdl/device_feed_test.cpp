// The window's audio path against a fake device, on a virtual wall clock: the
// program thread runs as the window host does, in bursts between rests of 8
// to 50 ms, with long silent waits; the device asks for 256 samples at a time
// at its own rate, a little early or late. What the device got is checked as
// a player hears it: the pitch of every tone (from its zero crossings), gaps
// in the sound, and how long after its machine time each sound reached the
// device.
#include "host/sdl/audio/device_feed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "present/machine_time.h"
#include "present/sound.h"
#include "support/tone_session.h"

namespace kestravon::host::sdl {
namespace {

using present::Nanoseconds;
using present::ns_per_ms;
using present::ns_per_second;

constexpr double rate = 48000.0;
constexpr std::size_t request = 256;
constexpr Nanoseconds ms = ns_per_ms;

// After the tones, clicks: the speaker on for 20 us every 2.75 ms.
constexpr int clicks = 200;
constexpr Nanoseconds click_every = 2'750'000, click_length = 20'000;

const std::vector<testing::ToneGroup> session = {
    {1 * ns_per_second, {500}},  {10 * ns_per_second, {500, 2000}}, {1 * ns_per_second, {262, 1000, 4000}},
    {60 * ns_per_second, {500}}, {2 * ns_per_second, {1500, 330}},  {10 * ns_per_second, {2000}},
};

struct Condition {
    const char* what;
    double drift;            // of the device's clock against the wall clock
    std::vector<int> rests;  // ms between the program's bursts, in turn
    bool behind;  // machine time stands still in a rest (a wait) rather than running ahead through it
    Nanoseconds stall_at = -1, stall = 0;  // the program stands still this long (wall)
};

struct DeviceRun {
    testing::DeviceRecord record;
    std::uint64_t underruns = 0;
};

// A small deterministic jitter of the device's requests, within +-1 ms.
Nanoseconds jitter(std::size_t n) {
    return static_cast<Nanoseconds>(n * 7919 % 2001) * ns_per_ms / 1000 - ns_per_ms;
}

DeviceRun play(const Condition& c) {
    present::MachineTime time;
    present::Sound sound(time);
    DeviceFeed feed(RendererSettings{});
    sound.set_sink(&feed);
    sound.play_music("MB");

    DeviceRun run;
    run.record.request = request;
    std::vector<Nanoseconds> group_at;
    const std::vector<testing::PlannedTone> plan = testing::plan_tones(session, group_at);
    const Nanoseconds clicks_at = group_at.back() + ns_per_second / 2;
    const Nanoseconds end = group_at.back() + 2 * ns_per_second;
    int next_click = 0;

    Nanoseconds wall_at_zero = 0;  // machine time t is due at wall time t + wall_at_zero
    const double device_ns = ns_per_second / (rate * (1.0 + c.drift));
    double next_request = device_ns * request;
    Nanoseconds next_wake = 0;
    std::size_t next_tone = 0, rest = 0;
    bool stalled = false;
    std::vector<std::int16_t> buffer(request);
    while (time.now() < end) {
        const auto request_wall =
            static_cast<Nanoseconds>(next_request) + jitter(run.record.request_at.size());
        if (request_wall <= next_wake) {
            feed.take(buffer.data(), request, request_wall);
            run.record.request_at.push_back(request_wall);
            run.record.played.insert(run.record.played.end(), buffer.begin(), buffer.end());
            next_request += device_ns * request;
            continue;
        }
        const Nanoseconds wall = next_wake;
        if (c.stall_at >= 0 && !stalled && wall >= c.stall_at) {
            // The program stands still; afterwards the host takes the present
            // moment as the reference, as after a window drag.
            stalled = true;
            next_wake = wall + c.stall;
            wall_at_zero += c.stall;
            continue;
        }
        const Nanoseconds step = c.rests[rest++ % c.rests.size()] * ms;
        const Nanoseconds target = wall - wall_at_zero + (c.behind ? 0 : step);
        for (; next_tone < plan.size() && plan[next_tone].at <= target; ++next_tone) {
            time.advance_to(plan[next_tone].at);
            sound.play_tone(plan[next_tone].hz, testing::group_tone_ticks);
        }
        for (; next_click < clicks && clicks_at + next_click * click_every + click_length <= target; ++next_click) {
            const Nanoseconds at = clicks_at + next_click * click_every;
            feed.speaker({at, present::Sound::tone_divisor(1000)});
            feed.speaker({at + click_length, 0});
        }
        time.advance_to(target);
        sound.catch_up();
        feed.reached(time.now(), wall_at_zero);
        next_wake = wall + step;
    }
    for (const Nanoseconds at : group_at) run.record.group_due.push_back(at + (at >= c.stall_at && c.stall_at >= 0 ? c.stall : 0));
    run.underruns = feed.underruns();
    return run;
}

TEST(DeviceFeed, EveryToneKeepsItsPitchWithoutGapsAfterSilenceOnAnyDeviceClock) {
    const Condition conditions[] = {
        {"a device at exactly 48 kHz", 0.0, {8, 16, 25, 50}, false},
        {"a device 1 % fast", 0.01, {8, 16, 25, 50}, false},
        {"a device 1 % slow", -0.01, {8, 16, 25, 50}, false},
        {"the program waits in its rests, 16 ms", 0.0, {16}, true},
        {"the program late by rests of 50 ms", 0.01, {50}, true},
    };
    for (const Condition& c : conditions) {
        SCOPED_TRACE(c.what);
        const DeviceRun run = play(c);
        const testing::Heard heard = testing::listen(run.record, session, c.drift);
        EXPECT_EQ(heard.sounds, session.size() + clicks) << "a group of tones was broken by a gap, or a click lost";
        EXPECT_EQ(run.underruns, 0U);
        EXPECT_LT(heard.worst_pitch_error, 0.0005);
        ASSERT_EQ(heard.latencies.size(), session.size());
        if (c.behind && c.rests.front() > 25) continue;  // the program itself is late
        EXPECT_LE(testing::median(heard.latencies), 15 * ms);
        EXPECT_LE(*std::max_element(heard.latencies.begin(), heard.latencies.end()), 30 * ms);
        EXPECT_GT(*std::min_element(heard.latencies.begin(), heard.latencies.end()), 0);
    }
}

TEST(DeviceFeed, AStalledProgramFadesTheToneOutOnceAndBackInAtItsPitch) {
    // 200 ms without the program in the middle of the 2000 Hz tone after the
    // 10 s wait (it sounds from 11.566 s of machine time on).
    const Condition c{"a stalled frame of 200 ms", 0.0, {8, 16}, false, 11'666 * ms, 200 * ms};
    const DeviceRun run = play(c);
    EXPECT_EQ(run.underruns, 1U);
    const testing::Samples& played = run.record.played;
    const auto sounds = testing::sounding_runs(played, 24);
    EXPECT_EQ(sounds.size(), session.size() + clicks + 1) << "one gap, in the stalled tone";
    ASSERT_GE(sounds.size(), 3U);
    // The way out (the end of the second sound) and back in (the start of the
    // third) is no louder than the tone itself.
    const auto loudest = [&](std::size_t from, std::size_t to) {
        int peak = 0;
        for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{played[i]}));
        return peak;
    };
    const auto [out_begin, out_end] = sounds[1];
    const std::size_t in_begin = sounds[2].first;
    const int tone = loudest(out_end - 4800, out_end - 200);
    EXPECT_LE(loudest(out_end - 200, out_end), tone);
    EXPECT_LE(loudest(in_begin, in_begin + 200), tone);
    // After it, the tone plays on at its pitch.
    const double expected = double(present::Sound::tone_clock_hz) / present::Sound::tone_divisor(2000);
    const double measured = testing::measured_hz(played, in_begin + 480, in_begin + 4800, rate);
    EXPECT_LT(std::abs(measured / expected - 1.0), 0.0005);
}

// The window's menu turns the volume down while a tone sounds: the device's
// next request has it, at the peak the renderer gives that volume.
TEST(DeviceFeed, TheMenusVolumeReachesTheNextRequest) {
    RendererSettings full;
    full.volume = 1.0;
    DeviceFeed feed(full);
    feed.speaker({0, present::Sound::tone_divisor(1000)});
    feed.reached(ns_per_second, 0);  // machine time t due at wall time t
    std::vector<std::int16_t> out(request);
    Nanoseconds wall = 100 * ms;
    const auto peak_of_next_request = [&] {
        feed.take(out.data(), request, wall);
        wall += static_cast<Nanoseconds>(request * ns_per_second / rate);
        int peak = 0;
        for (const std::int16_t v : out) peak = std::max(peak, std::abs(int{v}));
        return peak;
    };
    for (int i = 0; i < 4; ++i) peak_of_next_request();
    const int loud = peak_of_next_request();
    feed.set_volume(0.25);
    const int quiet = peak_of_next_request();
    RendererSettings quarter;
    quarter.volume = 0.25;
    const auto peak_at = [](const RendererSettings& settings) {
        SpeakerRenderer renderer(settings);
        renderer.speaker({0, present::Sound::tone_divisor(1000)});
        testing::Samples samples;
        renderer.render_until(100 * ms, samples);
        return *std::max_element(samples.begin(), samples.end());
    };
    EXPECT_NEAR(double(quiet) / loud, double(peak_at(quarter)) / peak_at(full), 0.01);
}

}  // namespace
}  // namespace kestravon::host::sdl
