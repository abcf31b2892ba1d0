/*
 * Sleeps until a deadline on the monotonic clock or until input comes. events_until first asks SDL
 * for events it already holds, then hands over to until, which polls the X11 connection found by
 * the constructor or, without one, falls back to sleep_towards.
 */
#include "host/sdl/input_wait.h"

#include <SDL_syswm.h>

#include <algorithm>

#include "host/sdl/surroundings.h"
#include "host/sdl/wall_clock.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <poll.h>
#endif

namespace kestravon::host::sdl {

namespace {

bool sleep_towards(present::Nanoseconds wall) { return sleep_until_input(wall - steady_now()); }

}  // namespace

bool InputWait::events_until(present::Nanoseconds wall) const {
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE || until(wall);
}

#if defined(SDL_VIDEO_DRIVER_X11)

InputWait::InputWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads the version to learn the struct's layout, so it has to be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        connection_ = ConnectionNumber(info.info.x11.display);
    }
}

bool InputWait::until(present::Nanoseconds wall) const {
    if (connection_ < 0) return sleep_towards(wall);
    const present::Nanoseconds left = wall - steady_now();
    // A negative timeout would make poll wait without limit.
    if (left <= 0) return false;
    pollfd display{connection_, POLLIN, 0};
    // Rounded up to whole milliseconds: 0.3 ms left waits 1 ms, where rounding down would give 0
    // and make a waiting loop spin. A poll error is negative and counts as no input.
    return ::poll(&display, 1, static_cast<int>((left + present::ns_per_ms - 1) / present::ns_per_ms)) > 0;
}

#else

InputWait::InputWait(SDL_Window*) {}

bool InputWait::until(present::Nanoseconds wall) const { return sleep_towards(wall); }

#endif

}  // namespace kestravon::host::sdl
