// Files and folders on a POSIX system.
#include <fcntl.h>

#include "host/platform.h"

namespace kestravon::host::platform {

std::FILE* open_file(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

int open_null_device() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }

std::filesystem::path pictures_folder() { return {}; }

}  // namespace kestravon::host::platform
