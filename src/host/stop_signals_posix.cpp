// Stop requests on POSIX: sigaction with SA_RESETHAND, so that the handler
// runs once and a second signal has its default effect.
#include <signal.h>

#include <array>
#include <string>

#include "host/stop_signals.h"

namespace kestravon::host {

namespace {

struct Watched {
    int signal;
    const char* name;
};
constexpr std::array<Watched, 3> watched{{{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}};

// A signal handler may write an object of this type even when it interrupts the code that reads
// it.
volatile sig_atomic_t requested = 0;

extern "C" void note_request(int signal) {
    if (requested == 0) requested = signal;
}

void set_handler(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

}  // namespace

void watch_stop_signals() {
    // Cleared before the handlers go in, so that a signal arriving during the setup is not wiped
    // out.
    requested = 0;
    // SA_RESTART lets many interrupted system calls resume instead of failing with EINTR, so the
    // run learns of the request by asking stop_signal().
    for (const Watched& each : watched) set_handler(each.signal, note_request, SA_RESETHAND | SA_RESTART);
    set_handler(SIGPIPE, SIG_IGN, 0);
}

void unwatch_stop_signals() {
    for (const Watched& each : watched) set_handler(each.signal, SIG_DFL, 0);
    set_handler(SIGPIPE, SIG_DFL, 0);
}

int stop_signal() { return requested; }

std::string stop_signal_name(int signal) {
    for (const Watched& each : watched) {
        if (each.signal == signal) return each.name;
    }
    // Numbers outside the table get a generic text, so 0 gives "signal 0".
    return "signal " + std::to_string(signal);
}

}  // namespace kestravon::host
