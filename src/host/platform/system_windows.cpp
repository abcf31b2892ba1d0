// The clock, the graphics hardware and the program's icon on Windows.
#include "host/platform/platform.h"

namespace kestravon::host::platform {

std::tm local_time(std::time_t moment) {
    std::tm local{};
    localtime_s(&local, &moment);
    return local;
}

// Windows always has a display driver: SDL picks the accelerated renderer
// (Direct3D) and the window falls back to the CPU when it fails.
bool graphics_hardware_possible() { return true; }

bool program_carries_icon() { return true; }

}  // namespace kestravon::host::platform
