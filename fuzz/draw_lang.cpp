// Feeds arbitrary bytes to the drawing-string interpreter: every input must
// end in a drawing or the one programming-error type, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "present/error.h"
#include "present/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static kestravon::present::Machine machine;
    machine.screen.enter_graphics_mode();
    try {
        machine.screen.run_drawing_string(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const kestravon::present::ProgramError&) {
    }
    return 0;
}
