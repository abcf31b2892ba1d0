// STUB: replaced by the real implementation.
#include "host/host.h"
namespace kestravon::host {
std::unique_ptr<Host> make_sdl_host(const Options&, present::Machine&) { throw HostError(1, "no window yet"); }
}
