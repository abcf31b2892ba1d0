// STUB: replaced by the real implementation.
#include "host/options.h"
namespace kestravon::host {
CommandLine parse_command_line(int, const char* const*) { CommandLine c; c.options.headless = true; return c; }
std::string usage_text() { return {}; }
}
