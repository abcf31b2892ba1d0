/*
 * Tells the caller how long to sleep, moving the wall-clock reference when the program has fallen
 * too far behind.
 */
#include "host/sdl/pacer.h"

namespace kestravon::host::sdl {

present::Nanoseconds Pacer::sleep_needed(present::Nanoseconds machine, present::Nanoseconds wall) {
    const present::Nanoseconds ahead = machine - (wall - wall_at_zero_);
    if (ahead > sleep_threshold) return ahead;
    if (-ahead > stall_limit) resync(machine, wall);
    return 0;
}

}  // namespace kestravon::host::sdl
