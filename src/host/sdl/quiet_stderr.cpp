/*
 * Redirects file descriptor 2 itself, so writes that bypass stdio are silenced too, until
 * destruction.
 */
#include "host/sdl/quiet_stderr.h"

#include <unistd.h>

#include <cstdio>

#include "host/platform/platform.h"

namespace kestravon::host::sdl {

QuietStderr::QuietStderr() {
    std::fflush(stderr);
    const int null = platform::open_null_device();
    if (null < 0) return;
    saved_ = dup(STDERR_FILENO);
    if (saved_ >= 0) dup2(null, STDERR_FILENO);
    close(null);
}

QuietStderr::~QuietStderr() {
    if (saved_ < 0) return;
    // Flushed before the switch back, or text buffered meanwhile would reach the restored stream.
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
}

}  // namespace kestravon::host::sdl
