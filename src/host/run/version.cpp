/*
 * Hands out the KESTRAVON_VERSION text as a view, without copying it.
 */
#include "host/run/version.h"

namespace kestravon::host {

std::string_view program_version() { return KESTRAVON_VERSION; }

}  // namespace kestravon::host
