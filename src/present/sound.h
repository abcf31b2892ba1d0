#pragma once
// The PC speaker: music strings and tones feed a 38-entry queue that the
// music clock (1193180/2048 Hz) plays back on machine time.
//
// There is no second thread: the playback is caught up lazily from machine
// time whenever the program touches the sound, and by the machine at every
// sync point before the host is called. A clock period that starts at the same
// moment as a program action is played before that action.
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
    bool operator==(const QueueEntry&) const = default;
};

enum class Articulation { normal, legato, staccato };

// Kept from one music string to the next; never reset while the program runs.
struct MusicSettings {
    bool foreground = true;
    int tempo = 120;         // quarter notes per minute
    int default_length = 4;  // 1 whole, 2 half, 4 quarter, ...
    int octave = 4;
    Articulation articulation = Articulation::normal;
};

class Sound {
public:
    static constexpr int queue_capacity = 38;
    static constexpr int entry_bytes = 5;
    static constexpr int tone_clock_hz = 1193180;
    static constexpr int clock_divisor = 2048;  // music clock = tone clock / 2048
    // Every silent entry sounds at this divisor, about 66 kHz, above hearing.
    static constexpr std::uint16_t silent_divisor = 18;

    // The divisor that sounds frequency f (hertz, 1..tone_clock_hz); 0 is silent.
    static std::uint16_t tone_divisor(int frequency);
    // A length as it goes into the queue: 1.5 times x, rounded down, at most 65535.
    static std::uint16_t queued_length(int x);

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
    int queued_entries();      // entries in the ring, sounding one excluded
    QueueEntry queued(int i);  // i-th waiting entry, oldest first
    int periods_left();        // of the entry now sounding
    bool playing();
    bool foreground() const { return settings_.foreground; }
    int octave() const { return settings_.octave; }
    int tempo() const { return settings_.tempo; }
    int default_length() const { return settings_.default_length; }
    Articulation articulation() const { return settings_.articulation; }

    // Machine time of the start of music-clock period n (exact, no drift).
    static Nanoseconds period_start(std::int64_t n);
    // The first period that starts at or after machine time t.
    static std::int64_t first_period_from(Nanoseconds t);

private:
    void add(const QueueEntry& entry);
    QueueEntry take();
    QueueEntry entry_at(int slot) const;
    void start();
    void move_to_period(std::int64_t n);
    void tick(Nanoseconds at);
    void halt(Nanoseconds at);
    void set_speaker(std::uint16_t divisor, Nanoseconds at);
    bool has_room() const { return count_ < queue_capacity; }
    // At most one tone ahead: waiting count and periods left both below 2.
    bool at_most_one_ahead() const { return (waiting_count_ | periods_left_) < 2; }
    void wait_until(bool (Sound::*ready)() const);
    // The moment wait_until(ready) will end, from the queue as it stands.
    Nanoseconds wait_end(bool (Sound::*ready)() const) const;

    MachineTime& time_;
    SpeakerSink* sink_ = nullptr;
    // Five-byte entries: kind, length (low, high), pitch (low, high).
    std::array<std::uint8_t, 192> ring_{};
    static_assert(queue_capacity * entry_bytes <= 192);
    int head_ = 0;   // slot of the oldest entry
    int count_ = 0;  // entries in the ring
    int waiting_count_ = 0;
    int periods_left_ = 0;
    bool playing_ = false;
    std::int64_t next_period_ = 0;  // index of the next music-clock period to play
    Nanoseconds next_tick_at_ = 0;  // its start, period_start(next_period_)
    std::uint16_t speaker_ = 0;     // divisor now sounding, 0 = off
    MusicSettings settings_;
};

}  // namespace kestravon::present
