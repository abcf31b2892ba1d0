#pragma once
// The PC speaker: music strings and tones feed a 38-entry queue that the
// music clock (1193180/2048 Hz) plays back on machine time.
#include <array>
#include <cstdint>
#include <string_view>

#include "present/machine_time.h"

namespace kestravon::present {

// The speaker's pitch from a given moment of machine time on. divisor is the
// divisor of the 1193180 Hz tone clock; 0 means the speaker is switched off.
struct SpeakerSegment {
    Nanoseconds start;
    std::uint16_t divisor;
};

// Receives the speaker's changes in the order of machine time.
class SpeakerSink {
public:
    virtual ~SpeakerSink() = default;
    virtual void speaker(const SpeakerSegment& segment) = 0;
};

struct QueueEntry {
    std::uint8_t kind;     // 1 counted (note, rest, tone), 0 the gap after a note
    std::uint16_t length;  // periods of the music clock
    std::uint16_t pitch;   // divisor of the tone clock
};

enum class Articulation { normal, legato, staccato };

class Sound {
public:
    static constexpr int queue_capacity = 38;
    static constexpr std::uint16_t silent_divisor = 18;
    static constexpr int tone_clock_hz = 1193180;
    static constexpr int clock_divisor = 2048;  // music clock = tone clock / 2048

    explicit Sound(MachineTime& time);

    // --- operations of the game ---
    void play_tone(int frequency, float duration);
    void play_music(std::string_view text);
    int music_queue_length(int ignored = 0);

    // Stops at once: queue emptied, counters 0, speaker off.
    void stop();

    void set_sink(SpeakerSink* sink) { sink_ = sink; }

    // --- state, for hosts and tests ---
    // Brings the playback up to the current machine time.
    void catch_up();
    int queued_entries();       // entries in the ring, sounding one excluded
    QueueEntry queued(int i);   // i-th waiting entry, oldest first
    int periods_left();         // of the entry now sounding
    bool playing();
    bool foreground() const { return foreground_; }
    int octave() const { return octave_; }
    int tempo() const { return tempo_; }
    int default_length() const { return default_length_; }
    Articulation articulation() const { return articulation_; }

    // Machine time of the start of music-clock period n (exact, no drift).
    static Nanoseconds period_start(std::int64_t n);

private:
    // See sound.cpp.
    MachineTime& time_;
    SpeakerSink* sink_ = nullptr;
    std::array<std::uint8_t, 192> ring_{};  // five-byte entries
    int head_ = 0, count_ = 0;
    int waiting_count_ = 0;
    int periods_left_ = 0;
    bool playing_ = false;
    std::int64_t next_period_ = 0;  // index of the next music-clock period to play
    bool foreground_ = true;
    int tempo_ = 120;
    int default_length_ = 4;
    int octave_ = 4;
    Articulation articulation_ = Articulation::normal;
};

}  // namespace kestravon::present
