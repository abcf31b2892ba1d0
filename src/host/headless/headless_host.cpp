// STUB: replaced by the real implementation.
#include "host/host.h"
namespace kestravon::host {
namespace { class Headless : public Host { public: int finish(int s) override { return s; } }; }
std::unique_ptr<Host> make_headless_host(const Options&, present::Machine&) { return std::make_unique<Headless>(); }
}
