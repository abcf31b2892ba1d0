// Stop requests on Windows: Ctrl+C, Ctrl+Break and the closing of the
// console (or the user's logging off), through a console control handler.
// The first one is noted (the handler says it was handled); a second Ctrl+C
// or Ctrl+Break is left to the system's default handler, which ends the
// process. Windows ends the process as soon as the handler of a closing
// console returns, so that handler waits until the run has finished its
// outputs (the system allows it about five seconds).
#include <windows.h>

#include <csignal>
#include <string>

#include "host/platform/stop_signals.h"

namespace kestravon::host {

namespace {

// Reported as the C run-time's signal numbers of these events.
volatile LONG requested = 0;
// Set once the run no longer watches: its outputs are finished.
HANDLE unwatched = nullptr;
// A little less than the system's own limit for a closing console.
constexpr DWORD closing_wait_ms = 4500;

}  // namespace

BOOL WINAPI console_control(DWORD event) {
    int signal = 0;
    bool closing = false;
    switch (event) {
        case CTRL_C_EVENT: signal = SIGINT; break;
        case CTRL_BREAK_EVENT: signal = SIGBREAK; break;
        case CTRL_CLOSE_EVENT:
        case CTRL_LOGOFF_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            signal = SIGTERM;
            closing = true;
            break;
        default: return FALSE;
    }
    const bool first = InterlockedCompareExchange(&requested, signal, 0) == 0;
    if (!closing) return first ? TRUE : FALSE;
    WaitForSingleObject(unwatched, closing_wait_ms);
    return TRUE;
}

void watch_stop_signals() {
    requested = 0;
    if (unwatched == nullptr) unwatched = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    ResetEvent(unwatched);
    SetConsoleCtrlHandler(console_control, TRUE);
}

void unwatch_stop_signals() {
    SetConsoleCtrlHandler(console_control, FALSE);
    SetEvent(unwatched);
}

int stop_signal() { return static_cast<int>(requested); }

std::string stop_signal_name(int signal) {
    switch (signal) {
        case SIGINT: return "Ctrl+C";
        case SIGBREAK: return "Ctrl+Break";
        case SIGTERM: return "the console closing";
        default: return "signal " + std::to_string(signal);
    }
}

}  // namespace kestravon::host
