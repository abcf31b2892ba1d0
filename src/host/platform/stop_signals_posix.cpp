// Stop requests on POSIX: sigaction with SA_RESETHAND, so that the handler
// runs once and a second signal has its default effect.
#include <signal.h>

#include <array>
#include <string>

#include "host/platform/stop_signals.h"

namespace kestravon::host {

namespace {

struct Watched {
    int signal;
    const char* name;
};
constexpr std::array<Watched, 3> watched{{{SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}}};

volatile sig_atomic_t requested = 0;
// What each watched signal did before; a signal ignored before (as under
// nohup) stays ignored.
std::array<struct sigaction, 3> before{};
struct sigaction pipe_before {};

extern "C" void note_request(int signal) {
    if (requested == 0) requested = signal;
}

void set_handler(int signal, void (*handler)(int), int flags, struct sigaction* old = nullptr) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, old);
}

}  // namespace

void watch_stop_signals() {
    requested = 0;
    for (std::size_t i = 0; i < watched.size(); ++i) {
        sigaction(watched[i].signal, nullptr, &before[i]);
        if (before[i].sa_handler != SIG_IGN) set_handler(watched[i].signal, note_request, SA_RESETHAND | SA_RESTART);
    }
    set_handler(SIGPIPE, SIG_IGN, 0, &pipe_before);
}

void unwatch_stop_signals() {
    for (std::size_t i = 0; i < watched.size(); ++i) sigaction(watched[i].signal, &before[i], nullptr);
    sigaction(SIGPIPE, &pipe_before, nullptr);
}

int stop_signal() { return requested; }

std::string stop_signal_name(int signal) {
    for (const Watched& each : watched) {
        if (each.signal == signal) return each.name;
    }
    return "signal " + std::to_string(signal);
}

}  // namespace kestravon::host
