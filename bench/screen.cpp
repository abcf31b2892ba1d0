// Speed of the screen's busiest operations: a whole-screen box fill (target
// under 20 us) and a 40-character line of text (under 5 us).
#include <benchmark/benchmark.h>

#include <string>

#include "present/screen.h"

namespace {

using kestravon::present::MachineTime;
using kestravon::present::Screen;

void full_screen_fill_box(benchmark::State& state) {
    MachineTime time;
    Screen screen(time);
    screen.enter_graphics_mode();
    int colour = 0;
    for (auto _ : state) {
        screen.fill_box(0, 0, 319, 199, colour);
        // The mask wraps 15 + 1 back to 0, so colours run 0 to 15 and each fill differs in colour
        // from the one before it.
        colour = (colour + 1) & 15;
        benchmark::DoNotOptimize(screen.pixels().data());
        // Together with the escaped pixel pointer, this makes the compiler treat the stored pixels
        // as read, so it cannot drop the drawing.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(full_screen_fill_box);

void print_40_character_line(benchmark::State& state) {
    MachineTime time;
    Screen screen(time);
    screen.enter_graphics_mode();
    const std::string line = "Penetrate the empire and leave in time!!";
    for (auto _ : state) {
        // Each pass starts again at the same place; this call is part of the measured time.
        screen.locate_text(10, 1);
        screen.print_text(line, true);
        benchmark::DoNotOptimize(screen.pixels().data());
        benchmark::ClobberMemory();
    }
    // Items are characters: 1000 iterations count as 40 000.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(line.size()));
}
BENCHMARK(print_40_character_line);

}  // namespace
