#pragma once
// Turns the speaker's changes into 16-bit samples: a band-limited square wave
// (no aliasing), silence for pitches above hearing, an optional speaker-like
// filter. Shared by the real-time host and the WAV writer of headless runs.
#include <cstdint>
#include <memory>
#include <vector>

#include "present/sound.h"

namespace kestravon::host {

struct RendererSettings {
    int sample_rate = 48000;
    // 0..1; the square wave's peak is volume / 2 of full scale, so the default
    // 0.5 peaks at a quarter of full scale and even 1 leaves room for the filter.
    double volume = 0.5;
    bool speaker_filter = false;  // about 120 Hz high-pass and 4.5 kHz low-pass
};

class SpeakerRenderer final : public present::SpeakerSink {
public:
    explicit SpeakerRenderer(RendererSettings settings = {});
    ~SpeakerRenderer() override;

    // Records a change of the speaker (in order of machine time).
    void speaker(const present::SpeakerSegment& segment) override;

    // Appends the samples from the end of the last call up to machine time t:
    // sample k is at time k / sample_rate and is appended once t has reached
    // (k + 1) / sample_rate. Each edge rings out over the samples after it,
    // never before, so a sample is final once machine time has passed it.
    // Call Sound::catch_up() first so every change before t is known; a
    // change that arrives later is played from the first sample not yet out.
    void render_until(present::Nanoseconds t, std::vector<std::int16_t>& out);

    // Samples per second of machine time from the next sample on, as a share
    // of the sample rate (a real-time host follows its device's clock with
    // it). Pitches and lengths keep their machine time; only the number of
    // samples that carry them changes.
    void set_rate_ratio(double ratio);

    // The volume (0..1) and the filter from the next sample on; a renderer
    // made at volume 0 stays silent (the window makes its own at full volume
    // and sets the player's volume with this).
    void set_volume(double volume);
    void set_speaker_filter(bool on);

    int sample_rate() const { return settings_.sample_rate; }

private:
    struct State;
    RendererSettings settings_;
    std::unique_ptr<State> state_;
};

}  // namespace kestravon::host
