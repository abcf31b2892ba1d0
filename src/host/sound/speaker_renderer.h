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
    // 0..1; up to the default 0.5 the square wave's peak is volume / 2 of
    // full scale (a quarter at 0.5); from there to 1 it rises to the most
    // that leaves room for the edges' ringing (about a third): no sound is
    // clipped at any volume, with or without the filter.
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

    // The real-time host: appends the next `count` samples, whatever the
    // machine time. Changes it has not yet been told of are played from the
    // first sample after they arrive.
    void render(std::size_t count, std::vector<std::int16_t>& out);

    // The real-time host follows its device's clock with these. The wave
    // itself goes on unbroken either way (its pitch and phase in samples stay
    // as they are); only the moments of the changes still to come move.
    // The next `count` samples reach machine time `end`: machine time from
    // where the last samples ended is stretched or squeezed over them, so no
    // change is lost or doubled, by 5 % at most (a jump, as below, when off
    // by more than 100 ms). A change that comes too late for the samples
    // already out moves the map on, so the changes after it keep their
    // distances; the map then catches up.
    void map_next_samples(std::size_t count, present::Nanoseconds end);
    // The next sample goes out at machine time t (after a stall).
    void place_next_sample_at(present::Nanoseconds t);
    // The machine time at which the sample `count` after the next goes out.
    present::Nanoseconds machine_time_after(std::size_t count) const;

    // A tone sounds or the speaker still stands away from rest.
    bool sounding() const;
    // Changes it can take now without allocating.
    std::size_t room_for_changes() const;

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
