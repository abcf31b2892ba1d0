#pragma once
// The emulated machine: one clock and the devices that run on it.
#include "present/input.h"
#include "present/machine_time.h"
#include "present/observer.h"
#include "present/random_clock.h"
#include "present/screen.h"
#include "present/sound.h"

namespace kestravon::present {

struct Machine {
    MachineTime time;
    Screen screen{time};
    Sound sound{time};
    Input input{time};
    RandomClock clock{time};
    NullObserver no_observer;
    Observer* observer = &no_observer;

    // Stops all sound and ends the program with exit status 0.
    [[noreturn]] void end_program();
};

}  // namespace kestravon::present
