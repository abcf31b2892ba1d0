// Arguments and messages on a POSIX system: the arguments are already UTF-8
// bytes and the standard streams are the terminal's or a file's.
#include "host/platform.h"

namespace kestravon::host::platform {

std::vector<std::string> arguments(int argc, char** argv) { return {argv, argv + argc}; }

void prepare_messages() {}

void alert(const std::string&) {}

}  // namespace kestravon::host::platform
