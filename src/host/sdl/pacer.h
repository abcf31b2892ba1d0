#pragma once
// Keeps machine time in step with the wall clock: the program sleeps while it
// is ahead, and after a stall (a window drag, a slow moment) the reference
// moves so that the program does not rush to catch up.
#include "present/machine_time.h"

namespace kestravon::host::sdl {

class Pacer {
public:
    // Ahead by no more than this, the program runs on rather than sleeps.
    static constexpr present::Nanoseconds sleep_threshold = present::ns_per_ms;
    static constexpr present::Nanoseconds stall_limit = 100 * present::ns_per_ms;

    // wall: the wall clock (any monotonic origin) at machine time 0.
    explicit Pacer(present::Nanoseconds wall) : wall_at_zero_(wall) {}

    // How far machine time is ahead of the wall clock (negative: behind).
    present::Nanoseconds ahead(present::Nanoseconds machine, present::Nanoseconds wall) const {
        return machine - machine_at(wall);
    }
    // The wall clock at which machine time `machine` is due, and back.
    present::Nanoseconds wall_at(present::Nanoseconds machine) const { return wall_at_zero_ + machine; }
    present::Nanoseconds machine_at(present::Nanoseconds wall) const { return wall - wall_at_zero_; }

    // After a stall (behind by more than the limit) takes the present moment
    // as the reference.
    void follow(present::Nanoseconds machine, present::Nanoseconds wall) {
        if (-ahead(machine, wall) > stall_limit) resync(machine, wall);
    }
    // Takes the present moment as the reference (after a pause).
    void resync(present::Nanoseconds machine, present::Nanoseconds wall) { wall_at_zero_ = wall - machine; }

private:
    present::Nanoseconds wall_at_zero_;
};

}  // namespace kestravon::host::sdl
