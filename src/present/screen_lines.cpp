// Drawing on the graphics surface: points, lines with their clipping, boxes,
// box fills and circles.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "present/costs.h"
#include "present/error.h"
#include "present/screen.h"

namespace kestravon::present {

namespace {

// Which viewport edges a point lies beyond, tested in this order.
enum Beyond : unsigned { left = 1, right = 2, top = 4, bottom = 8 };

// Returns 0 for a point inside, edges included. Bits combine: with the full 320x200 viewport, (-5,
// 210) gives left | bottom = 9.
unsigned beyond(const Viewport& v, int x, int y) {
    unsigned code = 0;
    if (x < v.x_min) code |= left;
    if (x > v.x_max) code |= right;
    if (y < v.y_min) code |= top;
    if (y > v.y_max) code |= bottom;
    return code;
}

// r * span / d rounded to the nearest integer, halves away from zero, by way
// of the doubled quotient truncated towards zero.
std::int64_t rounded_share(std::int64_t r, std::int64_t span, std::int64_t d) {
    // Doubling before the division keeps the half that truncation would lose: 1 * 1 / 2 gives t =
    // 1 and a result of 1, while 1 * 1 / 3 gives t = 0 and a result of 0. The product can pass 32
    // bits for 16-bit coordinates, hence the 64-bit type.
    const std::int64_t t = 2 * r * span / d;
    return t >= 0 ? (t + 1) / 2 : (t - 1) / 2;
}

// The other coordinate of the point where the line from p to q crosses the
// edge at e of the moving axis (p_move != q_move).
int crossing(int p_move, int p_other, int q_move, int q_other, int e) {
    const std::int64_t d = q_move - p_move;
    const std::int64_t delta = q_other - p_other;
    // The slope is split into a whole part and a remainder, and only the remainder's share is
    // rounded. From (-10, 0) to (20, 40) with the edge at x = 0: d = 30, q = 1, r = 10, span = 10,
    // so y = 0 + 10 + 3 = 13.
    const std::int64_t q = delta / d;
    const std::int64_t r = delta - q * d;
    const std::int64_t span = e - p_move;
    return static_cast<int>(p_other + q * span + rounded_share(r, span, d));
}

// Moves (px, py) along the line towards (qx, qy) onto the first edge of
// `code` in the order left, right, top, bottom.
void move_onto_edge(const Viewport& v, unsigned code, int& px, int& py, int qx, int qy) {
    // One edge is handled per call. A point beyond a side and also above or below may still be
    // outside afterwards, so clipped_line tests it again.
    if ((code & (left | right)) != 0) {
        const int e = (code & left) != 0 ? v.x_min : v.x_max;
        py = crossing(px, py, qx, qy, e);
        px = e;
    } else {
        const int e = (code & top) != 0 ? v.y_min : v.y_max;
        px = crossing(py, px, qy, qx, e);
        py = e;
    }
}

// The vertical offset of a circle point, scaled by 214/256 and rounded.
int circle_scaled(int offset) { return (214 * offset + 128) / 256; }

}  // namespace

int Screen::coordinate(std::string_view operation, std::string_view name, Coord c) {
    // The limit also rejects the saturated values Coord makes from NaN and huge reals, and keeps
    // coordinate differences small enough for the int arithmetic of the drawing code.
    check_range(operation, name, c.value(), -32768, 32767);
    return c.value();
}

void Screen::plot(int x, int y, int colour) {
    if (beyond(viewport_, x, y) != 0) return;
    pixels_[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(colour);
    // Counted as written before time moves on: the pixel's charge may reach
    // a sync point, where the display looks at which rows were written.
    touch_row(y);
    time_.charge(cost::pixel);
}

void Screen::trace_line(int x1, int y1, int x2, int y2, int colour, int line_style) {
    // Traced from the end with the smaller x; a vertical line from its first point.
    if (x1 > x2) {
        // Both coordinates are swapped together. As a result, the style pattern starts at the left
        // end whichever way the line was given.
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int d = x2 - x1;
    const int e = std::abs(y2 - y1);
    const int y_step = y2 >= y1 ? 1 : -1;
    unsigned pattern = static_cast<unsigned>(line_style) & 0xFFFFU;  // -1 sets every pixel
    int plotted = 0;
    auto dot = [&](int x, int y) {
        const unsigned bit = (pattern >> 15) & 1U;
        // The pattern rotates left and so repeats every 16 pixels, skipped ones included: 0xFF00
        // sets eight pixels and then leaves eight.
        pattern = ((pattern << 1) | bit) & 0xFFFFU;
        if (bit == 0) return;
        pixels_[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(colour);
        ++plotted;
    };
    int x = x1;
    int y = y1;
    if (e < d) {  // one pixel per column
        // The row changes once the ideal line is a quarter of a row or more past the current one.
        // From (0, 0) to (5, 1), decision starts at -1 and becomes 3 after the first pixel, so x =
        // 0..1 lie on row 0 and x = 2..5 on row 1.
        int decision = 4 * e - d;
        for (int i = 0; i <= d; ++i, ++x) {
            dot(x, y);
            if (decision >= 0) {
                y += y_step;
                decision += 4 * (e - d);
            } else {
                decision += 4 * e;
            }
        }
    } else {  // one pixel per row, vertical runs included
        // An exact diagonal comes here too: decision starts at 3 * d and stays there, so x moves
        // on every row. With both ends equal, the loop runs once and plots that one pixel.
        int decision = 4 * d - e;
        for (int j = 0; j <= e; ++j, y += y_step) {
            dot(x, y);
            if (decision >= 0) {
                ++x;
                decision += 4 * (d - e);
            } else {
                decision += 4 * d;
            }
        }
    }
    // The full span of rows is counted even if the style skipped some of them, but a line that set
    // no pixel counts none.
    if (plotted > 0) touch_rows(std::min(y1, y2), std::max(y1, y2));
    time_.charge(plotted * cost::pixel);
}

// Each pass moves one outside end onto an edge and tests both again. The line is then traced
// afresh between the rounded ends, so its pixels can differ from those the unclipped line would
// have had there, and the style pattern starts at the clipped left end.
void Screen::clipped_line(int x1, int y1, int x2, int y2, int colour, int line_style) {
    for (;;) {
        const unsigned first = beyond(viewport_, x1, y1);
        const unsigned second = beyond(viewport_, x2, y2);
        if ((first | second) == 0) break;
        // Besides ending early, this guarantees that the two ends differ along the axis about to
        // be clipped, so crossing never divides by zero.
        if ((first & second) != 0) return;  // both beyond the same edge
        if (first != 0) {
            move_onto_edge(viewport_, first, x1, y1, x2, y2);
        } else {
            move_onto_edge(viewport_, second, x2, y2, x1, y1);
        }
    }
    trace_line(x1, y1, x2, y2, colour, line_style);
}

// Charges no time itself: fill_box charges by the returned count, while clear_screen has already
// charged its flat cost.
int Screen::fill_rectangle(int x1, int y1, int x2, int y2, int colour) {
    const int left_x = std::max(std::min(x1, x2), viewport_.x_min);
    const int right_x = std::min(std::max(x1, x2), viewport_.x_max);
    const int top_y = std::max(std::min(y1, y2), viewport_.y_min);
    const int bottom_y = std::min(std::max(y1, y2), viewport_.y_max);
    // The box and the viewport do not overlap, so no row is counted as written.
    if (left_x > right_x || top_y > bottom_y) return 0;
    const auto run = static_cast<std::ptrdiff_t>(right_x - left_x + 1);
    for (int y = top_y; y <= bottom_y; ++y) {
        auto start = pixels_.begin() + (y * width + left_x);
        std::fill(start, start + run, static_cast<std::uint8_t>(colour));
    }
    touch_rows(top_y, bottom_y);
    return static_cast<int>(run) * (bottom_y - top_y + 1);
}

void Screen::draw_line(Coord x2, Coord y2, int colour, int line_style) {
    draw_line(pen_.x, pen_.y, x2, y2, colour, line_style);
}

Screen::Corners Screen::corners(std::string_view operation, Coord x1, Coord y1, Coord x2, Coord y2) const {
    require_graphics(operation);
    // Braces evaluate their items from left to right, so when several coordinates are out of range
    // the error names the first of them.
    return Corners{coordinate(operation, "x1", x1), coordinate(operation, "y1", y1), coordinate(operation, "x2", x2),
                   coordinate(operation, "y2", y2)};
}

void Screen::draw_line(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int line_style) {
    const Corners p = corners("draw_line", x1, y1, x2, y2);
    time_.charge(cost::draw_call);
    const int c = resolve_colour(colour);
    clipped_line(p.x1, p.y1, p.x2, p.y2, c, line_style);
    // The pen goes to the end as given, not the clipped one, so a line continued from here keeps
    // its true course even from outside the viewport.
    place_pen(p.x2, p.y2, c);
}

void Screen::draw_box(Coord x1, Coord y1, Coord x2, Coord y2, int colour) {
    const Corners p = corners("draw_box", x1, y1, x2, y2);
    time_.charge(cost::draw_call);
    const int c = resolve_colour(colour);
    // Each side is clipped separately, so a side outside the viewport disappears and is not drawn
    // along the viewport's edge. The sides share their corner pixels, which are written and
    // charged twice.
    clipped_line(p.x1, p.y2, p.x2, p.y2, c, -1);
    clipped_line(p.x1, p.y1, p.x2, p.y1, c, -1);
    clipped_line(p.x2, p.y1, p.x2, p.y2, c, -1);
    clipped_line(p.x1, p.y1, p.x1, p.y2, c, -1);
    place_pen(p.x2, p.y2, c);
}

void Screen::fill_box(Coord x1, Coord y1, Coord x2, Coord y2, int colour) {
    const Corners p = corners("fill_box", x1, y1, x2, y2);
    const int c = resolve_colour(colour);
    const int filled = fill_rectangle(p.x1, p.y1, p.x2, p.y2, c);
    // Charged after the fill because the cost depends on how many pixels were left after clipping.
    time_.charge(cost::draw_call + filled * cost::fill_pixel);
    place_pen(p.x2, p.y2, c);
}

// Uses attribute_of directly, so -1 here means attribute 15 and not the text colour.
void Screen::set_point(Coord x, Coord y, int colour) { put_point("set_point", x, y, attribute_of(colour)); }

void Screen::clear_point(Coord x, Coord y) { put_point("clear_point", x, y, 0); }

void Screen::put_point(std::string_view operation, Coord x, Coord y, int colour) {
    require_graphics(operation);
    const int px = coordinate(operation, "x", x);
    const int py = coordinate(operation, "y", y);
    time_.charge(cost::draw_call);
    plot(px, py, colour);
    place_pen(px, py, colour);
}

void Screen::draw_circle(Coord x, Coord y, int radius, int colour) {
    constexpr std::string_view op = "draw_circle";
    require_graphics(op);
    const int cx = coordinate(op, "x", x);
    const int cy = coordinate(op, "y", y);
    check_range(op, "radius", radius, 0, 32767);
    if (colour < -1) throw ProgramError(op, "colour = " + std::to_string(colour) + " is below -1");
    time_.charge(cost::draw_call);
    const int c = resolve_colour(colour);
    // A circle wholly inside the viewport sets all eight points of each step.
    // Its steps move a up and b down by at most one, so the rows of a run of
    // steps form four bands, counted once the run ends. A run ends before a
    // step whose charges may reach a sync point, so the display finds every
    // row written before it looks; that step is counted point by point.
    const int height_scaled = circle_scaled(radius);
    const bool inside = cx - radius >= viewport_.x_min && cx + radius <= viewport_.x_max &&
                        cy - height_scaled >= viewport_.y_min && cy + height_scaled <= viewport_.y_max;
    std::int64_t quiet_charges = inside ? time_.charges_before_sync(cost::pixel) : 0;
    bool in_run = false;
    int run_a = 0;  // a and b at the run's first step
    int run_b = 0;
    int a = 0;
    int b = radius;
    int err = 1 - radius;
    auto end_run = [&](int last_a, int last_b) {
        if (!in_run) return;
        touch_rows(cy - circle_scaled(last_a), cy - circle_scaled(run_a));
        touch_rows(cy + circle_scaled(run_a), cy + circle_scaled(last_a));
        touch_rows(cy - circle_scaled(run_b), cy - circle_scaled(last_b));
        touch_rows(cy + circle_scaled(last_b), cy + circle_scaled(run_b));
        in_run = false;
    };
    int last_a = 0;
    int last_b = radius;
    for (;;) {
        const int a_scaled = circle_scaled(a);
        const int b_scaled = circle_scaled(b);
        if (quiet_charges >= 8) {
            if (!in_run) {
                in_run = true;
                run_a = a;
                run_b = b;
            }
            for (const int sx : {-1, 1}) {
                for (const int sy : {-1, 1}) {
                    pixels_[static_cast<std::size_t>((cy + sy * a_scaled) * width + cx + sx * b)] =
                        static_cast<std::uint8_t>(c);
                    time_.charge(cost::pixel);
                    pixels_[static_cast<std::size_t>((cy + sy * b_scaled) * width + cx + sx * a)] =
                        static_cast<std::uint8_t>(c);
                    time_.charge(cost::pixel);
                }
            }
            quiet_charges -= 8;
        } else {
            end_run(last_a, last_b);
            for (const int sx : {-1, 1}) {
                for (const int sy : {-1, 1}) {
                    plot(cx + sx * b, cy + sy * a_scaled, c);
                    plot(cx + sx * a, cy + sy * b_scaled, c);
                }
            }
            if (inside) quiet_charges = time_.charges_before_sync(cost::pixel);
        }
        last_a = a;
        last_b = b;
        if (a >= b) break;
        if (err >= 0) {
            err += 2 - 2 * b;
            --b;
        }
        err += 2 * a + 3;
        ++a;
    }
    end_run(last_a, last_b);
    place_pen(cx, cy, c);
}

}  // namespace kestravon::present
