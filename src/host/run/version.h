#pragma once
// The program's version, as the build gives it.
#include <string_view>

namespace kestravon::host {

std::string_view program_version();

}  // namespace kestravon::host
