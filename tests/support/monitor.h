#pragma once
// The display's refreshes driven by machine time: a screen, its scan-out
// called at every sync point, and ways to run on to a line or a refresh.
#include <gtest/gtest.h>

#include "host/display/scan_out.h"
#include "present/machine_time.h"
#include "present/screen.h"

namespace kestravon::host {

struct Monitor : present::SyncHook {
    present::MachineTime time;
    present::Screen screen{time};
    ScanOut scan{screen};

    Monitor() { time.set_sync_hook(this); }
    ~Monitor() override { time.set_sync_hook(nullptr); }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    void sync(present::Nanoseconds now) override { scan.advance(now); }

    // Runs on to the moment the beam starts line y of refresh k.
    void to_line(long long k, int y) { time.advance_to(ScanOut::line_time(k, y)); }
    // Runs on until refresh k is complete; returns it.
    const Refresh& completed(long long k) {
        while (scan.latest_number() < k) time.idle();
        EXPECT_EQ(scan.latest_number(), k);
        return scan.latest();
    }
    // Runs on until the next refresh is complete (after a long operation,
    // the refreshes it spanned are left out: they showed the same).
    const Refresh& next() {
        const long long last = scan.latest_number();
        while (scan.latest_number() == last) time.idle();
        return scan.latest();
    }
    // The attribute refresh k showed at (x, y).
    int shown(long long k, int x, int y) {
        return completed(k).pixels[static_cast<std::size_t>(y * present::Screen::width + x)];
    }
};

}  // namespace kestravon::host
