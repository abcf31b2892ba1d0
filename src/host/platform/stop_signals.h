#pragma once
// Requests to stop from outside (on POSIX: TERM, INT and HUP). While watched,
// the first such request is only noted, for the run to stop at its next sync
// point and finish its outputs; a second one ends the process at once. A
// signal that was ignored when watching began (as under nohup) stays ignored.
// Writing to a pipe whose reader has gone is then a write error, not the end.
#include <string>

#include "present/error.h"
#include "present/machine_time.h"

namespace kestravon::host {

void watch_stop_signals();
void unwatch_stop_signals();
// The signal number of the first request, 0 while there is none.
int stop_signal();
// Its name, such as "SIGTERM".
std::string stop_signal_name(int signal);

// The end of a run stopped by signal at machine time now: status 128 + signal
// and the line "stopped by SIGTERM at T ms of machine time".
present::ProgramEnd stop_end(int signal, present::Nanoseconds now);
// Throws stop_end() once a request has come.
void end_if_stop_requested(present::Nanoseconds now);

// Stop requests are watched for as long as one of these lives.
struct StopSignalWatch {
    StopSignalWatch() { watch_stop_signals(); }
    ~StopSignalWatch() { unwatch_stop_signals(); }
    StopSignalWatch(const StopSignalWatch&) = delete;
    StopSignalWatch& operator=(const StopSignalWatch&) = delete;
};

#ifdef _WIN32
// The console control handler that watch_stop_signals installs, which the
// system calls on its own thread with the event (CTRL_C_EVENT, ...).
int __stdcall console_control(unsigned long event);
#endif

}  // namespace kestravon::host
