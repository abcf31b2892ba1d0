// The speaker rendered to samples, measured from the samples themselves.
#include "host/sound/speaker_renderer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <tuple>
#include <vector>

#include "host/sound/band_limited_step.h"
#include "host/sound/fft.h"
#include "host/sound/wav_writer.h"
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

constexpr int loud = 32767 / 8;  // half the default peak

// Tones apart by a millisecond of silence, each from its first to its last
// sample at least half as loud as the peak: the edges ring out over the
// samples after them, so both ends lie the same few samples after the times
// at which the tone starts and stops.
std::vector<std::pair<std::size_t, std::size_t>> sounding_runs(const Samples& samples) {
    auto runs = testing::sounding_runs(samples, rate / 1000);
    const auto is_loud = [&](std::size_t i) { return std::abs(samples[i]) >= loud; };
    for (auto& [begin, end] : runs) {
        while (begin < end && !is_loud(begin)) ++begin;
        while (end > begin && !is_loud(end - 1)) --end;
    }
    return runs;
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
        EXPECT_NEAR(runs[0].first, 4800, 8) << hz;
        EXPECT_NEAR(runs[0].second - runs[0].first, 24000, 1) << hz;
        const double expected_hz = double(present::Sound::tone_clock_hz) / divisor;
        EXPECT_NEAR(measured_hz(out, runs[0].first, runs[0].second), expected_hz, expected_hz * 0.001) << hz;
        // Volume 0.5: a square wave of a quarter of full scale, less the
        // harmonics above hearing.
        EXPECT_NEAR(rms(out, runs[0].first, runs[0].second), 32767 / 4, 32767 / 4 * 0.06) << hz;
        const auto peak = *std::max_element(out.begin(), out.end());
        EXPECT_LT(peak, 32767 / 2) << hz;
    }
}

// The loudest the edges' ringing makes a sound: a tone just below the
// highest audible pitch that turns into a lower one, at every moment within a
// sample (the game's high tone pairs peak so, at 2.4 times the square
// wave's own peak).
int loudest_pitch_change(const RendererSettings& settings) {
    int loudest = 0;
    for (const int high : {18000, 19000, 20000}) {
        for (int low = 3000; low <= 12000; low += 500) {
            for (int tenth = 0; tenth < 10; ++tenth) {
                const Nanoseconds change = ns_per_ms + tenth * ns_per_second / rate / 10;
                const Samples out = render(
                    {{0, divisor_of(high)}, {change, divisor_of(low)}, {change + ns_per_ms, 0}}, 3 * ns_per_ms, settings);
                for (const std::int16_t v : out) loudest = std::max(loudest, std::abs(int{v}));
            }
        }
    }
    return loudest;
}

TEST(SpeakerRenderer, NoSoundIsClippedAtFullVolumeWithOrWithoutTheFilter) {
    for (const bool filtered : {false, true}) {
        RendererSettings settings;
        settings.volume = 1.0;
        settings.speaker_filter = filtered;
        EXPECT_LT(loudest_pitch_change(settings), 32767) << (filtered ? "filtered" : "plain");
    }
    // Full volume is still clearly louder than the default (whose loudness
    // stays as it was), though no longer twice as loud.
    RendererSettings full;
    full.volume = 1.0;
    const auto peak = [](const Samples& tone) { return *std::max_element(tone.begin() + 480, tone.end()); };
    const std::vector<present::SpeakerSegment> tone = {{0, divisor_of(1000)}};
    const double louder = double(peak(render(tone, 100 * ns_per_ms, full))) / peak(render(tone, 100 * ns_per_ms));
    EXPECT_GT(louder, 1.2);
    EXPECT_LT(louder, 2.0);
}

// Everything in the spectrum of a steady tone that is neither the tone nor one
// of its own harmonics below the fold-over frequency is an alias: its
// strongest bin, in decibels under the fundamental's.
double alias_margin_db(int hz) {
    const std::uint16_t divisor = divisor_of(hz);
    const double f0 = double(present::Sound::tone_clock_hz) / divisor;
    constexpr std::size_t settle = 4096, n = 65536;
    const Samples out = render({{0, divisor}}, Nanoseconds((settle + n + 1) * ns_per_second / rate));
    // A four-term Blackman-Harris window: its side lobes lie 92 dB down.
    std::vector<std::complex<double>> spectrum(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = 2.0 * std::numbers::pi * double(i) / double(n);
        const double w = 0.35875 - 0.48829 * std::cos(x) + 0.14128 * std::cos(2 * x) - 0.01168 * std::cos(3 * x);
        spectrum[i] = w * out[settle + i];
    }
    fft(spectrum);
    const double bin_hz = double(rate) / n;
    const auto power = [&](std::size_t k) { return std::norm(spectrum[k]); };
    // The fundamental, checked against the square wave's 4/pi times its peak.
    const auto f0_bin = static_cast<std::size_t>(std::lround(f0 / bin_hz));
    double fundamental = 0.0;
    for (std::size_t k = f0_bin - 2; k <= f0_bin + 2; ++k) fundamental = std::max(fundamental, power(k));
    const double window_gain = 0.35875 * n / 2;  // a sine of amplitude 1 in its bin
    EXPECT_NEAR(std::sqrt(fundamental) / window_gain, 4.0 / std::numbers::pi * 32767 / 4, 32767 / 4 * 0.15) << hz;
    std::vector<bool> own(n / 2 + 1, false);
    const auto mark = [&](double f) {
        const long centre = std::lround(f / bin_hz);
        for (long k = std::max(0L, centre - 8); k <= std::min(long(n / 2), centre + 8); ++k) own[std::size_t(k)] = true;
    };
    mark(0.0);
    for (double f = f0; f < rate / 2.0; f += 2 * f0) mark(f);
    double worst = 0.0;
    for (std::size_t k = 0; k <= n / 2; ++k) {
        if (!own[k]) worst = std::max(worst, power(k));
    }
    return 10.0 * std::log10(fundamental / std::max(worst, 1e-30));
}

TEST(SpeakerRenderer, AliasesLieAtLeast70DecibelsUnderTheTone) {
    // From the lowest tone to the highest that sounds; those the old
    // two-sample smoothing let through at 18 to 35 dB among them.
    for (const int hz : {37, 100, 262, 1000, 2500, 4186, 6000, 8100, 9039, 10027, 12052, 14000, 16000, 18000,
                         19886}) {
        EXPECT_GE(alias_margin_db(hz), 70.0) << hz << " Hz";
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

// A stop rings out over the samples after it; the silence after that is the
// same whatever it lasts, so a tone after it starts as a tone at time 0 does:
// after a short pause, after a long one, and when its change arrives late
// (played from the first sample not yet out). Rendered in 1 ms pieces, as a
// host does.
TEST(SpeakerRenderer, ToneAfterSilenceStartsAsTheFirstToneDid) {
    const std::uint16_t divisor = divisor_of(440);
    constexpr Nanoseconds tone = 10 * ns_per_ms;
    constexpr std::size_t tone_samples = rate / 100;
    constexpr std::size_t compared = rate / 200;  // the first 5 ms of each tone
    for (const auto& [again, late] : {std::pair{12 * ns_per_ms, false}, std::pair{3 * ns_per_second, false},
                                      std::pair{3 * ns_per_second, true}}) {
        const std::vector<present::SpeakerSegment> segments = {
            {0, divisor}, {tone, 0}, {again, divisor}, {again + tone, 0}};
        SpeakerRenderer renderer;
        Samples out;
        std::size_t next = 0;
        std::size_t second_start = static_cast<std::size_t>(again * rate / ns_per_second);
        for (Nanoseconds t = 0; t <= again + 2 * tone; t += ns_per_ms) {
            // Changes arrive as the machine reaches them; the late one after
            // the samples of the next millisecond are out.
            while (next < segments.size()) {
                const bool delayed = late && next == 2;
                if (segments[next].start + (delayed ? 2 * ns_per_ms : 0) > t) break;
                if (delayed) second_start = out.size();
                renderer.speaker(segments[next++]);
            }
            renderer.render_until(t, out);
        }
        ASSERT_GE(out.size(), second_start + compared);
        const auto stop = out.begin() + static_cast<std::ptrdiff_t>(tone_samples);
        const bool rings = std::any_of(stop + 4, stop + BandLimitedStep::taps,
                                       [](std::int16_t s) { return s != 0; });
        EXPECT_TRUE(rings) << again;
        for (std::size_t i = 0; i < compared; ++i) {
            ASSERT_NEAR(out[second_start + i], out[i], 1) << again << (late ? " late" : "") << " sample " << i;
        }
    }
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

// The window's menu changes the volume and the filter while a tone plays:
// the samples already out stay as they were, those after are as a renderer
// made with the new setting makes them (to the rounding of a sample).
TEST(SpeakerRenderer, VolumeAndFilterChangedMidwayActFromTheNextSample) {
    const std::vector<present::SpeakerSegment> tone = {{0, divisor_of(440)}};
    constexpr Nanoseconds change = 100 * ns_per_ms;
    constexpr Nanoseconds end = 200 * ns_per_ms;
    const auto made = [](double volume, bool filter) {
        RendererSettings settings;
        settings.volume = volume;
        settings.speaker_filter = filter;
        return settings;
    };
    struct Case {
        const char* what;
        RendererSettings before;
        double volume;
        bool filter;  // the new filter, switched at time 0 (it starts from rest)
        RendererSettings after;
    };
    const std::vector<Case> cases = {
        {"turned down", made(1.0, false), 0.25, false, made(0.25, false)},
        {"turned up", made(0.5, false), 0.75, false, made(0.75, false)},
        {"filtered from the start", made(0.5, false), 0.5, true, made(0.5, true)},
    };
    for (const Case& c : cases) {
        SpeakerRenderer renderer(c.before);
        renderer.speaker(tone.front());
        Samples out;
        if (c.filter != c.before.speaker_filter) renderer.set_speaker_filter(c.filter);
        renderer.render_until(change, out);
        const std::size_t first_after = out.size();
        renderer.set_volume(c.volume);
        renderer.render_until(end, out);
        const Samples before = render(tone, end, c.filter ? c.after : c.before);
        const Samples after = render(tone, end, c.after);
        ASSERT_EQ(out.size(), after.size()) << c.what;
        for (std::size_t i = 0; i < out.size(); ++i) {
            ASSERT_NEAR(out[i], i < first_after ? before[i] : after[i], 1) << c.what << " sample " << i;
        }
        EXPECT_GT(rms(out, first_after, out.size()), 1000.0) << c.what;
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
    // Read and closed before it is removed: Windows keeps an open file.
    const std::vector<char> bytes = [&file] {
        std::ifstream in(file, std::ios::binary);
        return std::vector<char>{std::istreambuf_iterator<char>(in), {}};
    }();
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
    // Lengths agree to within three samples.
    // The first note sounds as soon as the playback starts, before period 1
    // from which the clock counts its 61 periods (104.7 ms).
    EXPECT_LT(runs[0].first, period_samples);
    EXPECT_NEAR(runs[0].second, 62 * period_samples, 8.0);
    EXPECT_NEAR(runs[1].first - runs[0].second, 7 * period_samples, 3.0);   // 12 ms of silence
    EXPECT_NEAR(measured_hz(read_back, runs[0].first, runs[0].second), 262.0, 0.3);
    EXPECT_NEAR(measured_hz(read_back, runs[1].first, runs[1].second), 262.0, 0.3);
}

}  // namespace
}  // namespace kestravon::host
