// The clock, the graphics hardware and the program's icon on a POSIX system.
#include <system_error>

#include "host/platform/platform.h"

namespace kestravon::host::platform {

std::tm local_time(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}

// Without a GPU device an OpenGL renderer could only rasterise on the CPU;
// not even trying spares loading the GL stack (tens of megabytes).
bool graphics_hardware_possible() {
    std::error_code error;
    return std::filesystem::exists("/dev/dri", error) || std::filesystem::exists("/dev/nvidia0", error);
}

bool program_carries_icon() { return false; }

}  // namespace kestravon::host::platform
