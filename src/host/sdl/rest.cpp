#include "host/sdl/rest.h"

#include <algorithm>

namespace kestravon::host::sdl {

using present::Nanoseconds;

std::optional<Rest> plan_rest(const RestState& state) {
    Rest rest;
    if (state.waiting_for_host) {
        // Nothing happens in a key wait but the passing of machine time, so
        // it may fall behind while the thread sleeps; it catches up (cheaply)
        // before the next rest.
        if (state.ahead < 0) return std::nullopt;
        rest.until = state.wall + (state.unwaking_input ? key_wait_polled : key_wait_longest);
        rest.on_events = true;
    } else {
        // In a wait (a frame deadline, a tone) and at a frame's start any
        // lead is slept off, so the wait ends and the frame reads the stick
        // on the wall clock's moment; drawing runs on until it is a burst
        // ahead, and so does a wait that ends within a burst of the wall
        // clock (a tone queued period by period), which the frame's start
        // sleeps off in turn.
        const bool in_wait = state.on_time || (state.heading_wall > state.wall + state.ahead &&
                                               state.heading_wall > state.wall + rest_threshold);
        if (state.ahead <= (in_wait ? 0 : rest_threshold)) return std::nullopt;
        rest.until = state.heading_wall;
    }
    rest.until = std::min({rest.until, std::max(state.next_picture, state.wall), state.host_due});
    if (state.sounding) {
        // What the device needs next is told when machine time reaches it;
        // in a wait (not a key wait: a key may come at any moment) nothing
        // changes before the speaker's next possible change.
        Nanoseconds told = state.wall + std::max<Nanoseconds>(state.ahead, 0);
        if (!state.waiting_for_host) told = std::max(told, state.speaker_still_until);
        rest.until = std::min({rest.until, told + sound_feed_interval, state.wall + sound_feed_longest});
    }
    if (rest.until <= state.wall) return std::nullopt;
    return rest;
}

}  // namespace kestravon::host::sdl
