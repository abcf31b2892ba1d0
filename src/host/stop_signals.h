#pragma once
// Requests to stop from outside (on POSIX: TERM, INT and HUP). While watched,
// the first such request is only noted, for the run to stop at its next sync
// point and finish its outputs; a second one ends the process at once. A
// signal that was ignored when watching began (as under nohup) stays ignored.
// Writing to a pipe whose reader has gone is then a write error, not the end.
#include <string>

namespace kestravon::host {

void watch_stop_signals();
void unwatch_stop_signals();
// The signal number of the first request, 0 while there is none.
int stop_signal();
// Its name, such as "SIGTERM".
std::string stop_signal_name(int signal);

#ifdef _WIN32
// The console control handler that watch_stop_signals installs, which the
// system calls on its own thread with the event (CTRL_C_EVENT, ...).
int __stdcall console_control(unsigned long event);

// For the whole program, under the handler above: a closing console (or the
// user logging off) raises SIGTERM, which the window's library turns into a
// close of the window, so that the game ends and finishes its outputs, and
// the handler waits meanwhile. Where SIGTERM has its default action, the
// system's default handler ends the process as before.
void watch_console_closing();
int __stdcall closing_console(unsigned long event);
#endif

}  // namespace kestravon::host
