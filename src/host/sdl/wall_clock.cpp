/*
 * Reads the steady clock for measuring intervals and the system clock, turned into local time, for
 * the time of day and for file names.
 */
#include "host/sdl/wall_clock.h"

#include <chrono>
#include <ctime>

#include "host/platform/platform.h"

namespace kestravon::host::sdl {

namespace {

std::tm local_now(std::chrono::system_clock::time_point now) {
    return platform::local_time(std::chrono::system_clock::to_time_t(now));
}

}  // namespace

present::Nanoseconds steady_now() {
    // The clock's starting point is arbitrary, so only differences between two readings mean
    // anything.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t local_hundredths_since_midnight() {
    const auto now = std::chrono::system_clock::now();
    const std::tm local = local_now(now);
    // The fraction comes from the same reading as local, so the two cannot straddle a second. At
    // 01:02:03.456 the result is 3723 * 100 + 45 = 372345.
    const auto since_second = now.time_since_epoch() % std::chrono::seconds(1);
    const auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10;
    return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 100 + hundredths;
}

std::string timestamped_name() {
    const std::tm local = local_now(std::chrono::system_clock::now());
    char text[32];
    std::strftime(text, sizeof text, "kestravon-%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace kestravon::host::sdl
