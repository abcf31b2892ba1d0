// Stop requests on Windows: Ctrl+C, Ctrl+Break and the closing of the
// console, through a console control handler. The first one is noted (the
// handler says it was handled); a second one is left to the system's default
// handler, which ends the process.
#include <windows.h>

#include <csignal>
#include <string>

#include "host/stop_signals.h"

namespace kestravon::host {

namespace {

// Reported as the C run-time's signal numbers of these events.
volatile LONG requested = 0;

BOOL WINAPI note_request(DWORD event) {
    int signal = 0;
    switch (event) {
        case CTRL_C_EVENT: signal = SIGINT; break;
        case CTRL_BREAK_EVENT: signal = SIGBREAK; break;
        case CTRL_CLOSE_EVENT: signal = SIGTERM; break;
        default: return FALSE;
    }
    return InterlockedCompareExchange(&requested, signal, 0) == 0 ? TRUE : FALSE;
}

}  // namespace

void watch_stop_signals() {
    requested = 0;
    SetConsoleCtrlHandler(note_request, TRUE);
}

void unwatch_stop_signals() { SetConsoleCtrlHandler(note_request, FALSE); }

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
