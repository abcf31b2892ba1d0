#pragma once
// When the program thread sleeps, and until when: to the moment machine time
// heads for (a frame deadline, the end of a tone) rather than in small steps,
// but no later than the next thing the host must do on the wall clock (the
// next refresh to show, the sound's next feed, a note to take away). While the
// program only waits for a key it sleeps in the event wait, woken by the key,
// a window event or a stop request, and otherwise only when something is due.
#include <cstdint>
#include <optional>

#include "present/machine_time.h"

namespace kestravon::host::sdl {

// Everything on the wall clock.
struct RestState {
    present::Nanoseconds wall = 0;          // now
    present::Nanoseconds ahead = 0;         // machine time ahead of the wall clock
    present::Nanoseconds heading_wall = 0;  // when machine time reaches where it heads
    present::Nanoseconds next_picture = 0;  // when the next refresh to show is complete
    bool sounding = false;                  // the audio device needs samples soon
    bool waiting_for_host = false;          // the program only waits for input
    bool on_time = false;                   // a frame starts: any lead is slept off
    // The host's own next task on the wall clock (a note taken away, the
    // window's size watched after a fullscreen change).
    present::Nanoseconds host_due = no_host_task;
    bool unwaking_input = false;  // input that does not end the event wait may come (a gamepad, a replay)
    // While it sounds: the wall moment before which the speaker cannot change
    // (the end of the wait in progress or the tone queue's next change, if
    // sooner); the device needs nothing new until then.
    present::Nanoseconds speaker_still_until = 0;

    static constexpr present::Nanoseconds no_host_task = INT64_MAX;
};

struct Rest {
    present::Nanoseconds until = 0;
    bool on_events = false;  // in the event wait, so that input ends it early
};

// Outside a wait, ahead by more than this, the program sleeps: it draws in
// bursts of up to half a refresh, so the thread wakes seldom.
constexpr present::Nanoseconds rest_threshold = 8 * present::ns_per_ms;
// While a tone sounds the thread wakes no later than this after the wall
// clock has reached machine time (or, in a wait, the speaker's next possible
// change), to tell the audio callback how far it has come, well inside the
// lead the callback is given (DeviceFeed::margin)...
constexpr present::Nanoseconds sound_feed_interval = 4 * present::ns_per_ms;
// ...and no later than this after now, well inside the callback's stall limit
// (DeviceFeed::stall_limit).
constexpr present::Nanoseconds sound_feed_longest = 32 * present::ns_per_ms;
// A key wait lets machine time fall behind the wall clock while the thread
// sleeps (nothing happens in it but the passing of time), and catches up
// when it wakes: after this long at most, when nothing is due before (a stop
// request that reached another thread is seen then)...
constexpr present::Nanoseconds key_wait_longest = present::ns_per_second;
// ...and this often while input may come that does not end the event wait (a
// gamepad's, a replay's).
constexpr present::Nanoseconds key_wait_polled = 50 * present::ns_per_ms;

// No rest when the program has work to do now.
std::optional<Rest> plan_rest(const RestState& state);

}  // namespace kestravon::host::sdl
