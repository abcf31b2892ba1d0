#pragma once
// The emulated machine: one clock and the devices that run on it, and the
// three hooks a host hangs on it (sync hook, speaker sink, observer).
#include "present/input.h"
#include "present/machine_time.h"
#include "present/observer.h"
#include "present/random_clock.h"
#include "present/screen.h"
#include "present/sound.h"

namespace kestravon::present {

class Machine final : private SyncHook {
public:
    Machine() = default;
    ~Machine() override = default;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    MachineTime time;
    Screen screen{time};
    Sound sound{time};
    Input input{time};
    RandomClock clock{time};

    // Called at every sync point of machine time, with the sound caught up to
    // that moment first, so what the host reads of the speaker is complete.
    // nullptr: nobody is called.
    void set_sync_hook(SyncHook* hook);
    // Receives the speaker's changes; nullptr: nobody listens.
    void set_speaker_sink(SpeakerSink* sink) { sound.set_sink(sink); }
    // Receives the game's reports; nullptr: nobody listens.
    void set_observer(Observer* observer) { observer_ = observer != nullptr ? observer : &no_observer_; }
    Observer& observer() const { return *observer_; }

    // One count of the game's own empty counting loops.
    void busy_count();

    // Stops all sound and ends the program with exit status 0.
    [[noreturn]] void end_program();

private:
    void sync(Nanoseconds now) override;

    SyncHook* host_sync_ = nullptr;
    NullObserver no_observer_;
    Observer* observer_ = &no_observer_;
};

// A host's three hooks on the machine for as long as this lives: installed
// together, and all taken off again when it goes. A host without sound gives
// no speaker sink.
class HostHooks {
public:
    HostHooks(Machine& machine, SyncHook& sync, Observer& observer, SpeakerSink* speaker);
    ~HostHooks();
    HostHooks(const HostHooks&) = delete;
    HostHooks& operator=(const HostHooks&) = delete;

private:
    Machine& machine_;
};

}  // namespace kestravon::present
