#pragma once
// The outside world behind one small interface: a host shows the machine's
// screen, plays its speaker, feeds its input and keeps its time.
#include <memory>
#include <stdexcept>
#include <string>

#include "host/display/picture.h"
#include "host/run/options.h"
#include "present/machine.h"

namespace kestravon::host {

class Host {
public:
    virtual ~Host() = default;
    // Called once after the program ended with the given status; finishes the
    // outputs and returns the exit status of the process.
    virtual int finish(int status) = 0;
};

// A host that cannot start (no display, an unreadable input script): the
// message is printed as one line and the process exits with the status.
class HostError : public std::runtime_error {
public:
    HostError(int status, const std::string& message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// Each hangs its hooks on the machine (present::HostHooks) while it lives.
std::unique_ptr<Host> make_headless_host(const Options& options, present::Machine& machine);
// The window's icon, when given, is shown by the window and the desktop.
std::unique_ptr<Host> make_sdl_host(const Options& options, present::Machine& machine, const Picture& icon = {});

}  // namespace kestravon::host
