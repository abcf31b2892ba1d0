// The screen's modes, palette, viewport, clearing and the shared drawing state.
#include "present/screen.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "present/costs.h"
#include "present/error.h"

namespace kestravon::present {

// Holds the screen state that drawing and text operations share: display mode, palette, viewport,
// pen, text cursor and drawing-string scale and angle. Pixels are kept as attributes, and the
// palette maps an attribute to one of these colours, so a palette change touches no pixel.
// Entering graphics mode, clearing the graphics screen and setting a viewport also reset the pen
// and the drawing-string state. Writes to pixel rows are noted as spans and turned into per-row
// counts only when those are asked for.
const std::array<Rgb, 16> display_colours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

namespace {

constexpr std::array<std::uint8_t, 16> default_palette{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Nearest integer, an exact half to the even neighbour (the default rounding
// mode). A value no int can hold saturates (NaN to the lowest int), so every
// operation's coordinate check rejects it.
int round_coordinate(double v) {
    constexpr int highest = std::numeric_limits<int>::max();
    constexpr int lowest = std::numeric_limits<int>::min();
    // NaN compares false with everything, so it would slip past both bounds below and reach the
    // cast, where the result is undefined.
    if (std::isnan(v)) return lowest;
    if (v >= highest) return highest;
    if (v <= lowest) return lowest;
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

Coord::Coord(float v) : value_(round_coordinate(v)) {}
Coord::Coord(double v) : value_(round_coordinate(v)) {}

// The program starts on a cleared 80x25 text screen, attribute 7 on 0.
Screen::Screen(MachineTime& time) : time_(time), palette_(default_palette) {}

void Screen::check_range(std::string_view operation, std::string_view name, int value, int low, int high) {
    if (value >= low && value <= high) return;
    throw ProgramError(operation, std::string(name) + " = " + std::to_string(value) + " is outside " +
                                      std::to_string(low) + ".." + std::to_string(high));
}

// Turns the noted spans into counts with a running sum. A span over rows 10..12 has +1 at step 10
// and -1 at step 13, so rows 10, 11 and 12 each gain one. The -1 wraps in unsigned arithmetic and
// cancels out in the sum.
void Screen::count_spans() const {
    std::uint32_t writes = 0;
    for (int y = spans_first_; y <= spans_last_; ++y) {
        auto& step = span_steps_[static_cast<std::size_t>(y)];
        writes += step;
        step = 0;
        row_writes_[static_cast<std::size_t>(y)] += writes;
    }
    // The closing step of the lowest span lies one row past the loop; left in place, it would
    // distort the next count.
    span_steps_[static_cast<std::size_t>(spans_last_) + 1] = 0;
    spans_first_ = height;
    spans_last_ = -1;
}

void Screen::require_graphics(std::string_view operation) const {
    if (mode_ != DisplayMode::graphics) throw ProgramError(operation, "needs the graphics screen");
}

void Screen::enter_graphics_mode() {
    time_.charge(cost::mode_switch);
    mode_ = DisplayMode::graphics;
    text_width_ = 40;
    pixels_.fill(0);
    touch_rows(0, height - 1);
    // Compared before the overwrite; a reset counts as one change however many entries differ, and
    // as none if the palette is already the default.
    if (palette_ != default_palette) ++palette_changes_;
    palette_ = default_palette;
    viewport_ = Viewport{};
    text_colour_ = 15;
    pen_colour_ = 15;
    reset_pen();
    reset_drawing_state();
    row_ = 1;
    column_ = 1;
}

void Screen::enter_text_mode() {
    time_.charge(cost::mode_switch);
    mode_ = DisplayMode::text;
    text_width_ = 80;
    viewport_ = Viewport{};
    text_attribute_ = 0x07;
    blank_text_rows(1, text_rows);
    row_ = 1;
    column_ = 1;
}

void Screen::clear_screen() {
    time_.charge(cost::clear);
    if (mode_ == DisplayMode::text) {
        blank_text_rows(1, text_rows);
        row_ = 1;
        column_ = 1;
        // The pen, its colour and the drawing-string state are left alone on the text screen.
        return;
    }
    // With a viewport set, only its inside is cleared and the text cursor is not sent home.
    if (viewport_.set) {
        fill_rectangle(viewport_.x_min, viewport_.y_min, viewport_.x_max, viewport_.y_max, 0);
    } else {
        pixels_.fill(0);
        touch_rows(0, height - 1);
        row_ = 1;
        column_ = 1;
    }
    pen_colour_ = text_colour_;
    reset_pen();
    reset_drawing_state();
}

void Screen::set_viewport(int x1, int y1, int x2, int y2) {
    constexpr std::string_view op = "set_viewport";
    require_graphics(op);
    check_range(op, "x1", x1, 0, width - 1);
    check_range(op, "y1", y1, 0, height - 1);
    check_range(op, "x2", x2, 0, width - 1);
    check_range(op, "y2", y2, 0, height - 1);
    if (x1 == x2) throw ProgramError(op, "x1 = x2 = " + std::to_string(x1) + " leaves no width");
    if (y1 == y2) throw ProgramError(op, "y1 = y2 = " + std::to_string(y1) + " leaves no height");
    time_.charge(cost::draw_call);
    // Corners may come in any order: (300, 150) and (20, 10) give x 20..300 and y 10..150, both
    // ends included.
    viewport_ = Viewport{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), true};
    reset_pen();
    reset_drawing_state();
}

void Screen::set_palette(int attribute, int colour) { set_palette_entry("set_palette", attribute, colour); }

void Screen::set_palette_entry(std::string_view operation, int attribute, int colour) {
    check_range(operation, "attribute", attribute, 0, 15);
    check_range(operation, "colour", colour, -1, 15);
    time_.charge(cost::palette);
    // -1 keeps the entry, yet the call has already been charged its time.
    if (colour == -1) return;
    auto& entry = palette_[static_cast<std::size_t>(attribute)];
    if (entry == colour) return;
    entry = static_cast<std::uint8_t>(colour);
    ++palette_changes_;
}

int Screen::attribute_of(int colour) {
    // 256 gives 0, while 20 and -2 (byte 254) both end as 15.
    const int byte = colour & 0xFF;  // modulo 256, also for negative values
    return std::min(byte, 15);
}

int Screen::resolve_colour(int colour) const { return colour == -1 ? text_colour_ : attribute_of(colour); }

void Screen::place_pen(int x, int y, int colour) {
    // A fraction of 128 out of 256 puts the pen at the middle of the pixel.
    pen_ = Pen{x, y, 128, 128};
    pen_colour_ = colour;
}

void Screen::reset_pen() { pen_ = Pen{}; }

void Screen::reset_drawing_state() {
    draw_scale_ = 0;
    angle_set_ = false;
    angle_c_ = 1.0F;
    angle_p_ = 0.0F;
    angle_q_ = 0.0F;
}

}  // namespace kestravon::present
