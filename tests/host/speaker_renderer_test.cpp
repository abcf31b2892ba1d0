// The speaker rendered to samples, measured from the samples themselves.
#include "host/speaker_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

#include "host/wav_writer.h"
#include "present/machine_time.h"
#include "present/sound.h"
#include "support/speaker_samples.h"

namespace kestravon::host {
namespace {

using present::Nanoseconds;
using present::ns_per_ms;
using present::ns_per_second;
using testing::Samples;

constexpr int rate = 48000;

Samples render(const std::vector<present::SpeakerSegment>& segments, Nanoseconds until,
               RendererSettings settings = {}) {
    SpeakerRenderer renderer(settings);
    for (const auto& s : segments) renderer.speaker(s);
    Samples out;
    renderer.render_until(until, out);
    return out;
}

std::vector<std::pair<std::size_t, std::size_t>> sounding_runs(const Samples& samples) {
    return testing::sounding_runs(samples, rate / 1000);  // a millisecond of silence between
}

double measured_hz(const Samples& samples, std::size_t begin, std::size_t end) {
    return testing::measured_hz(samples, begin, end, rate);
}

double rms(const Samples& samples, std::size_t begin, std::size_t end) {
    double sum = 0.0;
    for (std::size_t i = begin; i < end; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / static_cast<double>(end - begin));
}

std::uint16_t divisor_of(int hz) { return present::Sound::tone_divisor(hz); }

TEST(SpeakerRenderer, ToneHasItsFrequencyLengthAndAModerateLevel) {
    for (const int hz : {262, 1000, 5000}) {
        const std::uint16_t divisor = divisor_of(hz);
        const Samples out = render({{100 * ns_per_ms, divisor}, {600 * ns_per_ms, 0}}, ns_per_second);
        ASSERT_EQ(out.size(), static_cast<std::size_t>(rate));
        const auto runs = sounding_runs(out);
        ASSERT_EQ(runs.size(), 1U) << hz;
        EXPECT_NEAR(runs[0].first, 4800, 1) << hz;
        EXPECT_NEAR(runs[0].second, 28800, 1) << hz;
        const double expected_hz = double(present::Sound::tone_clock_hz) / divisor;
        EXPECT_NEAR(measured_hz(out, runs[0].first, runs[0].second), expected_hz, expected_hz * 0.001) << hz;
        const auto peak = *std::max_element(out.begin(), out.end());
        EXPECT_NEAR(peak, 32767 / 4, 32767 / 4 / 50) << hz;  // volume 0.5
    }
}

TEST(SpeakerRenderer, PitchesAboveHearingAreSilent) {
    // 32767 Hz (the pause tone), the silent divisor (66 kHz), 20.2 kHz, off.
    for (const std::uint16_t divisor : {std::uint16_t{36}, present::Sound::silent_divisor, std::uint16_t{59},
                                        std::uint16_t{0}}) {
        const Samples out = render({{0, divisor}}, ns_per_second / 10);
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](std::int16_t s) { return s == 0; })) << divisor;
    }
    // 19.9 kHz still sounds.
    const Samples high = render({{0, 60}}, ns_per_second / 10);
    EXPECT_GT(rms(high, 0, high.size()), 1000.0);
}

TEST(SpeakerRenderer, RepeatedPitchKeepsItsPhase) {
    const std::uint16_t divisor = divisor_of(440);
    const Samples one = render({{0, divisor}}, ns_per_second / 2);
    const Samples split = render({{0, divisor}, {12'345'678, divisor}, {300 * ns_per_ms, divisor}}, ns_per_second / 2);
    EXPECT_EQ(one, split);
}

TEST(SpeakerRenderer, RenderingInPiecesGivesTheSameSamples) {
    const std::vector<present::SpeakerSegment> segments = {
        {1'716'421, divisor_of(262)}, {50 * ns_per_ms, 18}, {61 * ns_per_ms, divisor_of(3000)},
        {90'000'001, divisor_of(150)}, {150 * ns_per_ms, 0}};
    const Samples whole = render(segments, 200 * ns_per_ms);

    SpeakerRenderer renderer;
    Samples pieces;
    std::size_t next = 0;
    for (Nanoseconds t = 0; t <= 200 * ns_per_ms; t += 700'001) {
        // Changes arrive as the machine reaches them, like from a host's sync.
        while (next < segments.size() && segments[next].start <= t) renderer.speaker(segments[next++]);
        renderer.render_until(t, pieces);
    }
    renderer.render_until(200 * ns_per_ms, pieces);
    EXPECT_EQ(pieces, whole);
}

TEST(SpeakerRenderer, SpeakerFilterCutsTheLowestTones) {
    RendererSettings filtered;
    filtered.speaker_filter = true;
    for (const auto& [hz, low, high] : {std::tuple{40, 0.0, 0.5}, std::tuple{1000, 0.7, 1.0}}) {
        const std::vector<present::SpeakerSegment> tone = {{0, divisor_of(hz)}};
        const Samples plain = render(tone, ns_per_second / 2);
        const Samples speaker = render(tone, ns_per_second / 2, filtered);
        const double ratio = rms(speaker, rate / 10, plain.size()) / rms(plain, rate / 10, plain.size());
        EXPECT_GT(ratio, low) << hz;
        EXPECT_LT(ratio, high) << hz;
    }
}

// The title tune through the whole chain: queue, playback, renderer, WAV file.
TEST(SpeakerRenderer, TitleTuneOpensWith262HzFor61PeriodsThen7Silent) {
    present::MachineTime time;
    present::Sound sound(time);
    SpeakerRenderer renderer;
    sound.set_sink(&renderer);
    sound.play_music("mft255l8o2cce-cfcf+cfe-cce-cfcf+cfe-ffa-fb-fbfb-a-");
    time.advance_to(4 * ns_per_second);
    sound.catch_up();
    Samples out;
    renderer.render_until(time.now(), out);

    const std::filesystem::path file = std::filesystem::path(::testing::TempDir()) / ("title_tune_" + std::to_string(::getpid()) + ".wav");
    WavWriter wav(file.string(), renderer.sample_rate());
    wav.append(out);
    std::string error;
    ASSERT_TRUE(wav.finish(error)) << error;
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::filesystem::remove(file);
    ASSERT_EQ(bytes.size(), 44 + 2 * out.size());
    Samples read_back(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        read_back[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                                  static_cast<unsigned char>(bytes[45 + 2 * i]) << 8);
    }

    const auto runs = sounding_runs(read_back);
    ASSERT_EQ(runs.size(), 30U);
    const double period_samples = rate * 2048.0 / present::Sound::tone_clock_hz;
    // Each edge is smoothed over the samples on both sides of it: lengths
    // agree to within three samples.
    // The first note sounds as soon as the playback starts, before period 1
    // from which the clock counts its 61 periods (104.7 ms).
    EXPECT_LT(runs[0].first, period_samples);
    EXPECT_NEAR(runs[0].second, 62 * period_samples, 3.0);
    EXPECT_NEAR(runs[1].first - runs[0].second, 7 * period_samples, 3.0);   // 12 ms of silence
    EXPECT_NEAR(measured_hz(read_back, runs[0].first, runs[0].second), 262.0, 0.3);
    EXPECT_NEAR(measured_hz(read_back, runs[1].first, runs[1].second), 262.0, 0.3);
}

}  // namespace
}  // namespace kestravon::host
