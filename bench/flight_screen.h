#pragma once
// A flight-like screen for the display's benchmarks: stars moving, a cross
// drawn and erased each frame, and its refreshes as the display shows them.
#include "host/display/scan_out.h"
#include "present/machine_time.h"
#include "present/screen.h"

// A flight frame's changes on the machine's 1 ms sync points: at the frame's
// start ten stars move (each shown twice) and the cross is drawn; 5 ms later
// the cross is erased, as while the stick is held.
class FlightScreen {
public:
    FlightScreen() {
        screen_.enter_graphics_mode();
        screen_.set_viewport(25, 25, 285, 175);
    }
    const kestravon::present::Screen& screen() const { return screen_; }

    void step(long long sync) {
        const long long in_frame = sync % 33;
        if (in_frame == 0) {
            ++frame_;
            for (int i = 0; i < 10; ++i) {
                const int x = 30 + (i * 23 + frame_ * (i + 1)) % 250;
                const int y = 30 + (i * 13 + frame_ * (i + 2)) % 140;
                screen_.clear_point(old_x_[i], old_y_[i]);
                screen_.clear_point(320 - old_x_[i], 200 - old_y_[i]);
                screen_.set_point(x, y, 15);
                screen_.set_point(320 - x, 200 - y, 15);
                old_x_[i] = x;
                old_y_[i] = y;
            }
            cross_x_ = 40 + (frame_ * 5) % 230;
            cross(2);
        } else if (in_frame == 5) {
            cross(0);
        }
    }

private:
    void cross(int colour) {
        screen_.draw_line(cross_x_ - 3, 97, cross_x_ + 3, 103, colour);
        screen_.draw_line(cross_x_ + 3, 97, cross_x_ - 3, 103, colour);
    }

    kestravon::present::MachineTime time_;  // no host: drawing only moves the clock
    kestravon::present::Screen screen_{time_};
    int frame_ = 0;
    int cross_x_ = 160;
    int old_x_[10] = {};
    int old_y_[10] = {};
};

// The flight screen as the display shows it, one sync point after another.
class FlightDisplay {
public:
    // beam: each refresh keeps the beam's view too.
    explicit FlightDisplay(bool beam = false) { scan_.keep_beam_view(beam); }
    // Runs on until the next refresh is complete; returns it.
    const kestravon::host::Refresh& next_refresh() {
        const long long refresh = scan_.latest_number();
        while (scan_.latest_number() == refresh) {
            flight_.step(sync_);
            ++sync_;
            scan_.advance(sync_ * kestravon::present::ns_per_ms);
        }
        return scan_.latest();
    }

private:
    FlightScreen flight_;
    kestravon::host::ScanOut scan_{flight_.screen()};
    long long sync_ = 0;
};
