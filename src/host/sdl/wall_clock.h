#pragma once
// The host's clocks: a monotonic clock for pacing and the local time of day.
#include <cstdint>
#include <string>

#include "present/machine_time.h"

namespace kestravon::host::sdl {

// Nanoseconds of the monotonic clock (CLOCK_MONOTONIC on Linux).
present::Nanoseconds steady_now();

// The local time of day in hundredths of a second since midnight.
std::int64_t local_hundredths_since_midnight();

// A name for a file made now: kestravon-YYYYMMDD-HHMMSS.
std::string timestamped_name();

}  // namespace kestravon::host::sdl
