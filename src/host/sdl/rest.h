#pragma once
// When the program thread sleeps, and until when: to the moment machine time
// heads for (a frame deadline, the end of a tone) rather than in small steps,
// but no later than the next thing the host must do on the wall clock (the
// next refresh to show, the sound's next feed). While the program only waits for a
// key it sleeps in the event wait, woken by the key.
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
};

struct Rest {
    present::Nanoseconds until = 0;
    bool on_events = false;  // in the event wait, so that input ends it early
};

// Outside a wait, ahead by more than this, the program sleeps: it draws in
// bursts of up to half a refresh, so the thread wakes seldom.
constexpr present::Nanoseconds rest_threshold = 8 * present::ns_per_ms;
// While a tone sounds machine time is told to the audio callback at least this
// often, well inside the lead it is given (DeviceFeed::margin).
constexpr present::Nanoseconds sound_feed_interval = 4 * present::ns_per_ms;
// A key wait lets machine time fall behind the wall clock by this much at
// most (well inside the pacer's stall limit), then catches up.
constexpr present::Nanoseconds key_wait_step = 50 * present::ns_per_ms;

// No rest when the program has work to do now.
std::optional<Rest> plan_rest(const RestState& state);

}  // namespace kestravon::host::sdl
