// What a stop request does to a run, on every system.
#include "host/platform/stop_signals.h"

#include "host/run/trace_writer.h"

namespace kestravon::host {

present::ProgramEnd stop_end(int signal, present::Nanoseconds now) {
    return {128 + signal, "stopped by " + stop_signal_name(signal) + " at " + trace_time(now) + " ms of machine time"};
}

void end_if_stop_requested(present::Nanoseconds now) {
    if (const int signal = stop_signal(); signal != 0) throw stop_end(signal, now);
}

}  // namespace kestravon::host
