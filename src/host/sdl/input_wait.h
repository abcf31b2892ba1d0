#pragma once
// Sleeping until input comes: on X11 a wait on the display's connection, which
// any key press or window event wakes.
// (SDL's own event wait is not used: it sends itself a wake-up through the
// window, which fails on a window destroyed from outside.) Elsewhere sleeps
// of a few milliseconds; in a browser page one sleep that input ends.
#include <SDL.h>

#include "present/machine_time.h"

namespace kestravon::host::sdl {

class InputWait {
public:
    explicit InputWait(SDL_Window* window);
    // Sleeps until the monotonic clock reads `wall` or input arrives (or, on a
    // desktop with nothing to wait on, a few milliseconds); true when input
    // arrived.
    bool until(present::Nanoseconds wall) const;
    // As until(), but at once when SDL holds events already (read from the
    // display by an earlier call), which the display's connection no longer tells.
    bool events_until(present::Nanoseconds wall) const;

private:
    int connection_ = -1;  // the display's file descriptor, where there is one
};

}  // namespace kestravon::host::sdl
