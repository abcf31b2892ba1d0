// The display's refreshes on machine time: which refresh shows what was
// drawn when, the phosphor's hold of one refresh (not of what stood still),
// the palette of each row, the text screen's rows, and no allocation per
// refresh.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "host/display/picture.h"
#include "host/display/scan_out.h"
#include "support/monitor.h"
#include "present/costs.h"
#include "present/machine_time.h"
#include "present/screen.h"

// Every allocation of the test program is counted.
namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The replacement pair above and below takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace kestravon::host {
namespace {

using present::Nanoseconds;

// A refresh well after start-up and the mode switch.
constexpr long long k0 = 10;

TEST(ScanOut, RowsAreTakenAsTheBeamPassesThem) {
    Monitor m;
    m.screen.enter_graphics_mode();
    m.to_line(k0, 100);
    m.screen.set_point(5, 50, 4);   // behind the beam: the next refresh
    m.screen.set_point(5, 150, 4);  // ahead of it: this refresh
    EXPECT_EQ(m.shown(k0, 5, 50), 0);
    EXPECT_EQ(m.shown(k0, 5, 150), 4);
    EXPECT_EQ(m.shown(k0 + 1, 5, 50), 4);
    EXPECT_EQ(m.shown(k0 + 1, 5, 150), 4);
}

TEST(ScanOut, ALitPixelIsHeldUntilTheBeamPassesItsRowAgain) {
    struct Case {
        const char* what;
        int row;
        bool sync_while_lit;  // a sync point comes while the pixel is lit
        int in_refresh;       // what refresh k0 shows
    };
    const Case cases[] = {
        {"lit at a sync point, erased before the beam came", 150, true, 4},
        {"lit and erased between two sync points", 150, false, 0},
        {"lit and erased behind the beam: held for the next refresh", 50, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monitor m;
        m.screen.enter_graphics_mode();
        m.to_line(k0, 100);
        m.screen.set_point(5, c.row, 4);
        if (c.sync_while_lit) m.time.idle();
        m.screen.clear_point(5, c.row);
        EXPECT_EQ(m.shown(k0, 5, c.row), c.in_refresh);
        const int next = c.row < 100 && c.sync_while_lit ? 4 : 0;
        EXPECT_EQ(m.shown(k0 + 1, 5, c.row), next);
        EXPECT_EQ(m.shown(k0 + 2, 5, c.row), 0);  // never longer than one refresh
    }
}

// A cross drawn a few milliseconds in each frame is often lit as the beam
// passes and erased soon after: it is held for one more refresh. A cross
// standing still has been shown; when it goes, the next refresh shows it gone.
TEST(ScanOut, WhatTwoPassesRunningShowedIsNotHeldOnceErased) {
    struct Case {
        const char* what;
        int passes_lit;  // passes of the beam that found the pixel lit
        int after;       // what the refresh after the erasure shows
    };
    const Case cases[] = {
        {"found lit by one pass, then erased: held", 1, 4},
        {"found lit by two passes running, then erased: gone", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monitor m;
        m.screen.enter_graphics_mode();
        m.to_line(k0, 100);
        m.screen.set_point(5, 50, 4);  // the beam has passed row 50 in refresh k0
        const long long last_lit = k0 + c.passes_lit;
        for (long long k = k0 + 1; k <= last_lit; ++k) EXPECT_EQ(m.shown(k, 5, 50), 4);
        m.to_line(last_lit, 100);
        m.time.idle();  // a sync point while it is still lit
        m.screen.clear_point(5, 50);
        EXPECT_EQ(m.shown(last_lit + 1, 5, 50), c.after);
        EXPECT_EQ(m.shown(last_lit + 2, 5, 50), 0);
    }
}

// A row that stood still for some refreshes, then changed: the refreshes from
// the next on show it as memory now holds it, and a picture painted from the
// refreshes, from each one or only now and then, is that of the refresh it
// was last given.
TEST(ScanOut, ARowChangedAfterStandingStillIsShownAsItNowIs) {
    struct Case {
        const char* what;
        int colour;
    };
    const Case cases[] = {{"erased", 0}, {"drawn over in another colour", 2}};
    const auto painted_as_anew = [](RefreshPainter& painter, const Refresh& refresh) {
        painter.paint(refresh);
        RefreshPainter anew;
        anew.paint(refresh);
        return painter.picture().pixels == anew.picture().pixels;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monitor m;
        m.screen.enter_graphics_mode();
        m.screen.set_point(5, 50, 4);
        RefreshPainter each, now_and_then;
        for (long long k = k0; k < k0 + 4; ++k) EXPECT_TRUE(painted_as_anew(each, m.completed(k))) << k;
        EXPECT_TRUE(painted_as_anew(now_and_then, m.scan.latest()));
        m.to_line(k0 + 4, 100);  // the beam has passed row 50
        m.screen.set_point(5, 50, c.colour);
        for (long long k = k0 + 4; k < k0 + 9; ++k) {
            const Refresh& refresh = m.completed(k);
            EXPECT_EQ(refresh.pixels[50 * present::Screen::width + 5], k == k0 + 4 ? 4 : c.colour) << k;
            EXPECT_TRUE(painted_as_anew(each, refresh)) << k;
        }
        EXPECT_TRUE(painted_as_anew(now_and_then, m.scan.latest()));
    }
}

// A drawing operation sets a pixel and then charges its time, which may
// reach a sync point at which the beam takes the pixel's row: the row counts
// as written by then, so the refresh shows the pixel, not the copy of the
// row this buffer took two refreshes before.
TEST(ScanOut, APixelSetAsTimeReachesTheBeamIsInTheRefresh) {
    struct Case {
        const char* what;
        int x;
        void (*draw)(present::Screen&);
    };
    const Case cases[] = {
        {"set_point", 5, [](present::Screen& s) { s.set_point(5, 100, 4); }},
        {"draw_circle, its first point", 150, [](present::Screen& s) { s.draw_circle(160, 100, 10, 4); }},
    };
    const long long k = k0 + 3;  // row 100 unchanged for refreshes before it
    const Nanoseconds beam_there = ScanOut::line_time(k, 100);
    const Nanoseconds sync_after = (beam_there / present::MachineTime::sync_interval + 1) *
                                   present::MachineTime::sync_interval;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Monitor m;
        m.screen.enter_graphics_mode();
        m.completed(k - 1);
        // The call's own cost ends just before the sync point, the pixel's
        // after it.
        m.time.advance_to(sync_after - present::cost::draw_call - present::cost::pixel / 2);
        c.draw(m.screen);
        EXPECT_EQ(m.shown(k, c.x, 100), 4);
    }
}

TEST(ScanOut, EachRowIsShownInThePaletteOfItsMoment) {
    Monitor m;
    m.screen.enter_graphics_mode();
    m.to_line(k0, 100);
    // The background turns light red once the change is made, 4 ms on.
    m.screen.set_palette(0, 12);
    RefreshPainter painter;
    painter.paint(m.completed(k0));
    const Picture& picture = painter.picture();
    EXPECT_EQ(picture.pixels[static_cast<std::size_t>(50 * 320 + 5)], 0x000000U);
    EXPECT_EQ(picture.pixels[static_cast<std::size_t>(199 * 320 + 5)], 0xFF5555U);
    painter.paint(m.completed(k0 + 1));
    EXPECT_EQ(picture.pixels[static_cast<std::size_t>(50 * 320 + 5)], 0xFF5555U);
}

TEST(ScanOut, TheTextScreenIsTakenRowByRowWithTheBlinkOfItsMoment) {
    Monitor m;
    m.screen.locate_text(20, 1, 0);
    m.to_line(k0, 100);  // the beam on text row 13
    m.screen.print_text("B", false);
    m.screen.locate_text(5, 1);
    m.screen.print_text("A", false);
    const Refresh& refresh = m.completed(k0);
    EXPECT_EQ(refresh.mode, present::DisplayMode::text);
    EXPECT_EQ(refresh.cells[19 * 80].character, 'B');
    EXPECT_EQ(refresh.cells[4 * 80].character, ' ');
    EXPECT_EQ(m.completed(k0 + 1).cells[4 * 80].character, 'A');
    // The blink phase of each row is that of the moment the beam passed it.
    const long long k = ScanOut::first_refresh_from(3 * ScanOut::blink_half_period);
    for (const long long refresh_number : {k - 2, k + 1}) {
        const Refresh& r = m.completed(refresh_number);
        for (int row = 0; row < present::Screen::text_rows; ++row) {
            EXPECT_EQ(r.text_rows[static_cast<std::size_t>(row)].blink_on,
                      ScanOut::blink_on(ScanOut::line_time(refresh_number, row * 8)));
        }
    }
}

TEST(ScanOut, AModeSwitchShowsTheNewScreenWhole) {
    Monitor m;
    m.screen.print_text("TEXT", false);
    m.to_line(k0, 150);
    m.screen.enter_graphics_mode();  // 50 ms, at the end of which the mode changes
    m.screen.fill_box(0, 0, 319, 199, 9);
    const Refresh& refresh = m.next();  // half of it scanned before the change
    EXPECT_EQ(refresh.mode, present::DisplayMode::graphics);
    EXPECT_EQ(refresh.pixels.front(), 9);
    EXPECT_EQ(refresh.pixels.back(), 9);
}

TEST(ScanOut, RefreshesAndTheirPicturesAllocateNothing) {
    Monitor m;
    m.screen.enter_graphics_mode();
    RefreshPainter painter;
    // Stars and a cross that move every frame, and a palette flash now and then.
    const auto run_frames = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            const int x = 30 + (frame * 7) % 250;
            m.screen.draw_line(x - 3, 97, x + 3, 103, 2);
            m.screen.set_point(x, 50 + frame % 100, 15);
            if (frame % 10 == 0) m.screen.set_palette(0, frame % 20 == 0 ? 12 : 0);
            m.time.advance_to(m.time.now() + 5 * present::ns_per_ms);
            m.screen.draw_line(x - 3, 97, x + 3, 103, 0);
            m.time.advance_to(m.time.now() + 28 * present::ns_per_ms);
            painter.paint(m.scan.latest());
        }
    };
    run_frames(3);  // the painter sizes its picture once
    const long before = allocations.load();
    const long long first = m.scan.latest_number();
    run_frames(60);
    EXPECT_GT(m.scan.latest_number() - first, 100);
    EXPECT_EQ(allocations.load(), before);
}

}  // namespace
}  // namespace kestravon::host
