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

// Without a connection to wait on, input is looked for at least this often.
constexpr present::Nanoseconds plain_sleep_step = 8 * present::ns_per_ms;

void sleep_a_step_towards(present::Nanoseconds wall) { sleep_for(std::min(wall - steady_now(), plain_sleep_step)); }

}  // namespace

#if defined(SDL_VIDEO_DRIVER_X11)

InputWait::InputWait(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        connection_ = ConnectionNumber(info.info.x11.display);
    }
}

bool InputWait::until(present::Nanoseconds wall) const {
    if (connection_ < 0) {
        sleep_a_step_towards(wall);
        return false;
    }
    const present::Nanoseconds left = wall - steady_now();
    if (left <= 0) return false;
    pollfd display{connection_, POLLIN, 0};
    return ::poll(&display, 1, static_cast<int>((left + present::ns_per_ms - 1) / present::ns_per_ms)) > 0;
}

#else

InputWait::InputWait(SDL_Window*) {}

bool InputWait::until(present::Nanoseconds wall) const {
    sleep_a_step_towards(wall);
    return false;
}

#endif

}  // namespace kestravon::host::sdl
