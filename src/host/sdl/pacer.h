#pragma once
// Keeps machine time in step with the wall clock: the program sleeps while it
// is ahead, and after a stall (a window drag, a slow moment) the reference
// moves so that the program does not rush to catch up.
#include "present/machine_time.h"

namespace kestravon::host::sdl {

class Pacer {
public:
    static constexpr present::Nanoseconds sleep_threshold = present::ns_per_ms;
    static constexpr present::Nanoseconds stall_limit = 100 * present::ns_per_ms;

    // wall: the wall clock (any monotonic origin) at machine time 0.
    explicit Pacer(present::Nanoseconds wall) : wall_at_zero_(wall) {}

    // How long to sleep now so that the wall clock meets machine time; 0 when
    // the program is not ahead by more than the threshold.
    present::Nanoseconds sleep_needed(present::Nanoseconds machine, present::Nanoseconds wall);

    // Takes the present moment as the reference (after a pause).
    void resync(present::Nanoseconds machine, present::Nanoseconds wall) { wall_at_zero_ = wall - machine; }

private:
    present::Nanoseconds wall_at_zero_;
};

}  // namespace kestravon::host::sdl
