// Feeds arbitrary bytes to the music-string interpreter: every input must end
// in queued tones or the one programming-error type, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "present/error.h"
#include "present/machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kestravon::present::Machine machine;
    try {
        machine.sound.play_music("MB");
        machine.sound.play_music(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const kestravon::present::ProgramError&) {
    }
    machine.sound.stop();
    return 0;
}
