#pragma once
// A session of tones after silent waits, as the window's audio device gets
// it, and what a player hears of it: the pitch of every tone (from its zero
// crossings), the gaps that break a group of tones apart, and how long after
// its machine time each group reached the device.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "present/machine_time.h"
#include "present/sound.h"
#include "support/speaker_samples.h"

namespace kestravon::testing {

// Tones back to back (5 ticks each, 283 ms), after a silent wait.
struct ToneGroup {
    present::Nanoseconds wait;
    std::vector<int> hz;
};
constexpr float group_tone_ticks = 5;
constexpr double group_tone_seconds = 165.0 * present::Sound::clock_divisor / present::Sound::tone_clock_hz;

// A tone the program starts, at its machine time.
struct PlannedTone {
    present::Nanoseconds at;
    int hz;
};

// The program's plan: each group's tones queued at once, the group's start.
inline std::vector<PlannedTone> plan_tones(const std::vector<ToneGroup>& groups,
                                           std::vector<present::Nanoseconds>& group_at) {
    std::vector<PlannedTone> plan;
    present::Nanoseconds at = 0;
    for (const ToneGroup& g : groups) {
        at += g.wait;
        group_at.push_back(at);
        for (std::size_t i = 0; i < g.hz.size(); ++i) plan.push_back({at + static_cast<present::Nanoseconds>(i), g.hz[i]});
        at += static_cast<present::Nanoseconds>(std::ceil(static_cast<double>(g.hz.size()) * group_tone_seconds *
                                                          present::ns_per_second));
    }
    return plan;
}

// What the device took: its samples, and the wall time of each request.
struct DeviceRecord {
    Samples played;
    std::size_t request = 256;              // samples per request
    std::vector<present::Nanoseconds> request_at;
    std::vector<present::Nanoseconds> group_due;  // wall time each group's machine time is due
};

struct Heard {
    double worst_pitch_error = 0.0;  // share of the true pitch
    std::size_t sounds = 0;          // stretches of sound with silence between
    std::vector<present::Nanoseconds> latencies;
};

// drift: of the device's clock against the wall clock, which the tones'
// lengths in samples follow.
inline Heard listen(const DeviceRecord& record, const std::vector<ToneGroup>& groups, double drift,
                    double rate = 48000.0) {
    Heard heard;
    // Nothing in a tone is zero for this many samples; a gap is far longer.
    const auto sounds = sounding_runs(record.played, 24);
    heard.sounds = sounds.size();
    for (std::size_t group = 0; group < std::min(sounds.size(), groups.size()); ++group) {
        const auto [begin, end] = sounds[group];
        heard.latencies.push_back(record.request_at[begin / record.request] - record.group_due[group]);
        // Each tone's middle: its ends may move by up to a rest of the program.
        const double samples_per_tone = group_tone_seconds * rate * (1.0 + drift);
        const std::vector<int>& hz = groups[group].hz;
        for (std::size_t i = 0; i < hz.size(); ++i) {
            const double from = static_cast<double>(begin) + samples_per_tone * (static_cast<double>(i) + 0.2);
            const double to = static_cast<double>(begin) + samples_per_tone * (static_cast<double>(i) + 0.8);
            if (to > static_cast<double>(end)) break;  // cut short: a gap, counted among the sounds
            const double expected = double(present::Sound::tone_clock_hz) / present::Sound::tone_divisor(hz[i]);
            const double measured =
                measured_hz(record.played, static_cast<std::size_t>(from), static_cast<std::size_t>(to), rate);
            heard.worst_pitch_error = std::max(heard.worst_pitch_error, std::abs(measured / expected - 1.0));
        }
    }
    return heard;
}

inline present::Nanoseconds median(std::vector<present::Nanoseconds> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace kestravon::testing
