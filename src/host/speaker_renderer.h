#pragma once
// Turns the speaker's changes into 16-bit samples: a band-limited square wave
// (no aliasing), silence for pitches above hearing, an optional speaker-like
// filter. Shared by the real-time host and the WAV writer of headless runs.
#include <cstdint>
#include <vector>

#include "present/sound.h"

namespace kestravon::host {

struct RendererSettings {
    int sample_rate = 48000;
    double volume = 0.5;          // 0..1 of full scale; the default is moderate
    bool speaker_filter = false;  // about 120 Hz high-pass and 4.5 kHz low-pass
};

class SpeakerRenderer final : public present::SpeakerSink {
public:
    explicit SpeakerRenderer(RendererSettings settings = {});
    ~SpeakerRenderer() override;

    // Records a change of the speaker (in order of machine time).
    void speaker(const present::SpeakerSegment& segment) override;

    // Appends the samples from the end of the last call up to machine time t.
    void render_until(present::Nanoseconds t, std::vector<std::int16_t>& out);

    int sample_rate() const { return settings_.sample_rate; }

private:
    struct State;
    RendererSettings settings_;
    State* state_;
};

}  // namespace kestravon::host
