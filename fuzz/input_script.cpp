// libFuzzer target: the input script parser must accept or refuse any text
// with a ScriptError, and never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/run/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        kestravon::host::parse_input_script(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const kestravon::host::ScriptError&) {
    }
    return 0;
}
