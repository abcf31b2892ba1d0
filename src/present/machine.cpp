/*
 * Puts the machine between its clock and the host, so that each sync point first brings the sound
 * up to date and then reaches the host's hook.
 */
#include "present/machine.h"

#include "present/costs.h"
#include "present/error.h"

namespace kestravon::present {

void Machine::set_sync_hook(SyncHook* hook) {
    host_sync_ = hook;
    // Without a host, machine time jumps over its sync points.
    time.set_sync_hook(hook != nullptr ? this : nullptr);
}

void Machine::sync(Nanoseconds now) {
    sound.catch_up();
    // Never null here, since set_sync_hook registers this machine with the clock only together
    // with a host hook.
    host_sync_->sync(now);
}

void Machine::busy_count() { time.charge(cost::busy_count); }

void Machine::end_program() {
    sound.stop();
    throw ProgramEnd{0, {}};
}

HostHooks::HostHooks(Machine& machine, SyncHook& sync, Observer& observer, SpeakerSink* speaker) : machine_(machine) {
    machine.set_sync_hook(&sync);
    machine.set_observer(&observer);
    machine.set_speaker_sink(speaker);
}

HostHooks::~HostHooks() {
    machine_.set_sync_hook(nullptr);
    machine_.set_observer(nullptr);
    machine_.set_speaker_sink(nullptr);
}

}  // namespace kestravon::present
