// Cost per picture of the window's display looks, against the monitor look:
// a flight refresh scanned, painted and shown in a 960x720 window (the size
// the window takes on a 1280x1024 desktop), by SDL's software renderer and
// by the window's own CPU path (no renderer, as on a virtual X server). The
// window is SDL's offscreen one, so the cost is the drawing alone. Target:
// no look above 1.5 times the monitor look's cost with the same renderer.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>

#include "flight_screen.h"
#include "host/display/picture.h"
#include "host/sdl/display/display_look.h"
#include "host/sdl/display/window.h"

namespace {

using kestravon::host::RefreshPainter;
using kestravon::host::sdl::DisplayLook;

// range(0): the look; range(1): 1 for SDL's software renderer, 0 for the CPU
// path; range(2), the CRT look's parts: 0 both, 1 the glow alone, 2 the
// scanlines alone.
void flight_picture_shown(benchmark::State& state) {
    const auto look = static_cast<DisplayLook>(state.range(0));
    const bool renderer = state.range(1) != 0;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (renderer) {
        setenv("SDL_RENDER_DRIVER", "software", 1);
    } else {
        unsetenv("SDL_RENDER_DRIVER");
    }
    SDL_SetMainReady();
    {
        kestravon::host::sdl::Window window(0, false, 960, 720);
        kestravon::host::sdl::CrtStrength strength;
        if (state.range(2) == 1) strength.scanlines = 0;
        if (state.range(2) == 2) strength.glow = 0;
        window.set_look(look, strength);
        FlightDisplay display(look == DisplayLook::beam);
        RefreshPainter painter;
        for (auto _ : state) {
            painter.paint(display.next_refresh(), look == DisplayLook::beam);
            window.show(painter.picture(), painter.changed_rows());
        }
        static constexpr const char* parts[] = {"", " (glow alone)", " (scanlines alone)"};
        state.SetLabel(std::string(kestravon::host::sdl::display_look_names[state.range(0)]) + parts[state.range(2)] +
                       (renderer ? ", software renderer" : ", CPU path"));
    }
    SDL_Quit();
}
BENCHMARK(flight_picture_shown)
    ->ArgsProduct({{0, 1, 2}, {1, 0}, {0}})
    ->ArgsProduct({{2}, {1, 0}, {1, 2}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
