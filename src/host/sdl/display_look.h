#pragma once
// How the window shows the emulated monitor's refreshes: monitor, what was
// lit in a row since the beam's last pass held for one refresh; beam, only
// what the beam saw at each row; crt, the monitor with scanlines and the last
// two refreshes blended as the phosphor's glow.
#include <array>
#include <string_view>

namespace kestravon::host::sdl {

enum class DisplayLook { monitor, beam, crt };
constexpr std::array<std::string_view, 3> display_look_names{"monitor", "beam", "crt"};

}  // namespace kestravon::host::sdl
