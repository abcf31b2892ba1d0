// Cost of a displayed picture: the display's scan-out over one refresh (16
// sync points of a flight-like screen: stars moving, a cross drawn and erased
// each frame) and the painting of the refresh into an RGB picture (target for
// the two together under 20 us). Also the text screen at a change of the
// blink phase with a blinking character on every row, so that every row is
// painted anew (at most every 263 ms; other refreshes of an unchanged text
// screen paint nothing). And, for comparison, a picture of screen memory made
// afresh. Last, the window's CPU scaling of a flight refresh's changed rows
// into a 960x720 window (the size the window takes on a 1280x1024 desktop).
#include <benchmark/benchmark.h>

#include "flight_screen.h"
#include "host/display/picture.h"
#include "host/display/scan_out.h"
#include "host/sdl/display/scaling.h"
#include "present/machine_time.h"
#include "present/screen.h"

namespace {

using kestravon::host::Picture;
using kestravon::host::RefreshPainter;
using kestravon::host::ScanOut;
using kestravon::present::MachineTime;
using kestravon::present::Nanoseconds;
using kestravon::present::ns_per_ms;
using kestravon::present::Screen;

void flight_refresh_scanned_and_painted(benchmark::State& state) {
    FlightDisplay display;
    RefreshPainter painter;
    for (auto _ : state) {
        painter.paint(display.next_refresh());
        benchmark::DoNotOptimize(painter.picture().pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(flight_refresh_scanned_and_painted);

// For comparison: a whole picture of screen memory, made afresh (as --shot
// makes it, and as the window made each picture before it showed refreshes).
void graphics_memory_picture(benchmark::State& state) {
    FlightScreen flight;
    flight.step(0);
    for (auto _ : state) {
        const kestravon::host::Picture picture = kestravon::host::make_picture(flight.screen());
        benchmark::DoNotOptimize(picture.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(graphics_memory_picture);

void text_screen_blinking_repainted(benchmark::State& state) {
    MachineTime time;
    Screen screen(time);
    for (int row = 1; row <= 24; ++row) {
        screen.locate_text(row, 1);
        screen.set_text_colour(23);  // blinking light grey
        screen.print_text("The Evil Zove Empire has been warned: leave the planet in time.", false);
    }
    ScanOut scan(screen);
    RefreshPainter painter;
    Nanoseconds now = 0;
    for (auto _ : state) {
        // The next refresh in the other blink phase: every blinking row changes.
        state.PauseTiming();
        now += ScanOut::blink_half_period;
        const long long refresh = scan.latest_number();
        while (scan.latest_number() == refresh) {
            now += ns_per_ms;
            scan.advance(now);
        }
        state.ResumeTiming();
        painter.paint(scan.latest());
        benchmark::DoNotOptimize(painter.picture().pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(text_screen_blinking_repainted);

void flight_refresh_scaled(benchmark::State& state) {
    constexpr int w = 960;
    constexpr int h = 720;
    FlightDisplay display;
    RefreshPainter painter;
    kestravon::host::sdl::SharpScaler scaler;
    std::vector<std::uint32_t> window(static_cast<std::size_t>(w * h));
    for (auto _ : state) {
        state.PauseTiming();
        painter.paint(display.next_refresh());
        state.ResumeTiming();
        const Picture& picture = painter.picture();
        scaler.scale(picture.pixels, picture.width, picture.height, w, h, window.data(), w, painter.changed_rows());
        benchmark::DoNotOptimize(window.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(flight_refresh_scaled);

}  // namespace
