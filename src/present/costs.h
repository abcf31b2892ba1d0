#pragma once
// What each operation of the machine costs in machine time, at speed 1.
// One table for the whole machine, modelled on the drawing speed of the
// original computer: a fixed cost per call plus a cost per unit of work.
// Tuned so that a quiet flight frame stays well under the 33 ms frame period
// and the sequences the player watches (sweeps, wipes, fades, typed text)
// take a visible time. The figures are documented in docs/timing.md.
#include "present/machine_time.h"

namespace kestravon::present::cost {

constexpr Nanoseconds us = 1'000;

// Screen surface
constexpr Nanoseconds draw_call = 40 * us;      // any drawing operation
constexpr Nanoseconds pixel = 5 * us;           // each pixel a line, circle or point sets
constexpr Nanoseconds fill_pixel = 400;         // each pixel of a box fill (whole screen 26 ms)
constexpr Nanoseconds character = 60 * us;      // each character printed
constexpr Nanoseconds scroll = 2 * ns_per_ms;   // scrolling the text window
constexpr Nanoseconds clear = 3 * ns_per_ms;    // clearing the screen
constexpr Nanoseconds palette = 4 * ns_per_ms;  // one palette entry (waits for the retrace)
constexpr Nanoseconds mode_switch = 50 * ns_per_ms;

// Drawing strings
constexpr Nanoseconds drawing_command = 25 * us;  // each command interpreted

// Sound
constexpr Nanoseconds queue_tone = 30 * us;  // play_tone / a queued entry
constexpr Nanoseconds music_command = 20 * us;
constexpr Nanoseconds queue_length = 5 * us;  // music_queue_length, polled in busy waits

// Input and clock
constexpr Nanoseconds poll_key = 5 * us;
constexpr Nanoseconds stick_read = 1 * ns_per_ms;  // the game port is timed by polling
constexpr Nanoseconds button_read = 5 * us;
constexpr Nanoseconds clock_read = 20 * us;
constexpr Nanoseconds random_draw = 10 * us;

// The game's own empty counting loops (per count)
constexpr Nanoseconds busy_count = 30 * us;

}  // namespace kestravon::present::cost
