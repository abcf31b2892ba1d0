#pragma once
// The screen: the 320x200 16-colour graphics surface with its 40x25 text grid,
// and the 80x25 colour text screen. Stored as attributes and text cells; the
// palette is applied only when a host makes a picture.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "present/machine_time.h"

namespace kestravon::present {

enum class DisplayMode { text, graphics };

// A coordinate handed to a drawing operation: an integer, or a real that is
// rounded to the nearest integer with ties to even.
class Coord {
public:
    Coord(int v) : value_(v) {}  // NOLINT(google-explicit-constructor)
    Coord(float v);              // NOLINT(google-explicit-constructor)
    Coord(double v);             // NOLINT(google-explicit-constructor)
    int value() const { return value_; }

private:
    int value_;
};

// The 16 display colours as RGB.
struct Rgb {
    std::uint8_t r, g, b;
};
extern const std::array<Rgb, 16> display_colours;

struct TextCell {
    std::uint8_t character = ' ';
    std::uint8_t attribute = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
};

// Pen position: integer pixel plus an 8-bit fraction per axis.
struct Pen {
    int x = 160, y = 100;
    int fx = 128, fy = 128;
};

struct Viewport {
    int x_min = 0, y_min = 0, x_max = 319, y_max = 199;
    bool set = false;
};

class Screen {
public:
    static constexpr int width = 320;
    static constexpr int height = 200;
    static constexpr int text_rows = 25;
    static constexpr int text_columns_max = 80;

    explicit Screen(MachineTime& time);

    // --- operations of the game ---
    void enter_graphics_mode();
    void enter_text_mode();
    void clear_screen();
    void set_viewport(int x1, int y1, int x2, int y2);
    void set_palette(int attribute, int colour);
    void draw_line(Coord x2, Coord y2, int colour, int line_style = -1);  // from the pen
    void draw_line(Coord x1, Coord y1, Coord x2, Coord y2, int colour, int line_style = -1);
    void draw_box(Coord x1, Coord y1, Coord x2, Coord y2, int colour);
    void fill_box(Coord x1, Coord y1, Coord x2, Coord y2, int colour);
    void set_point(Coord x, Coord y, int colour);
    void clear_point(Coord x, Coord y);
    void draw_circle(Coord x, Coord y, int radius, int colour);
    void set_text_colour(int foreground, std::optional<int> background = std::nullopt,
                         std::optional<int> border = std::nullopt);
    void locate_text(std::optional<int> row, std::optional<int> column = std::nullopt,
                     std::optional<int> cursor_visible = std::nullopt);
    void print_text(std::string_view text, bool line_end);
    void print_formatted(std::string_view format, std::initializer_list<int> values);
    int text_cursor_row() const;
    int text_cursor_column() const;
    // The drawing command language (draw_lang.cpp).
    void run_drawing_string(std::string_view text);

    // --- state, for hosts and tests ---
    DisplayMode mode() const { return mode_; }
    int text_width() const { return text_width_; }
    // Graphics attributes, row-major 320x200.
    const std::array<std::uint8_t, width * height>& pixels() const { return pixels_; }
    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * width + x)]; }
    // Text cells, row-major 80x25 (text screen only).
    const std::array<TextCell, text_columns_max * text_rows>& cells() const { return cells_; }
    const TextCell& cell(int row, int column) const {  // 1-based
        return cells_[static_cast<std::size_t>((row - 1) * text_columns_max + (column - 1))];
    }
    const std::array<std::uint8_t, 16>& palette() const { return palette_; }
    Rgb colour_of(std::uint8_t attribute) const { return display_colours[palette_[attribute & 15]]; }
    bool cursor_visible() const { return cursor_visible_; }
    int cursor_row() const { return row_; }
    int cursor_column() const { return column_; }  // may be width + 1 (pending wrap)
    const Pen& pen() const { return pen_; }
    int pen_colour() const { return pen_colour_; }
    int text_colour() const { return text_colour_; }
    const Viewport& viewport() const { return viewport_; }
    // Counts every change of the palette; a host can limit flashing with it.
    std::uint64_t palette_changes() const { return palette_changes_; }
    // The machine time at which the last character was written (0 before any).
    Nanoseconds last_character_time() const { return last_character_time_; }
    // Counts writes into each pixel row of the graphics surface (at least one
    // for each operation that writes the row), so a host can tell which rows
    // changed since it last looked.
    const std::array<std::uint32_t, height>& row_writes() const {
        if (spans_first_ <= spans_last_) count_spans();
        return row_writes_;
    }

private:
    friend class DrawingInterpreter;

    // Drawing (screen_lines.cpp). Colours here are attributes 0..15.
    void plot(int x, int y, int colour);  // clipped to the viewport; the caller counts the row written
    // Traces a line whose ends lie inside the viewport; line_style -1 is solid.
    void trace_line(int x1, int y1, int x2, int y2, int colour, int line_style);
    // Clips the line to the viewport (the first point is moved first) and
    // traces what is left. Coordinates lie within the 16-bit range.
    void clipped_line(int x1, int y1, int x2, int y2, int colour, int line_style);
    // Fills the part inside the viewport (corners in any order); returns the
    // number of pixels filled.
    int fill_rectangle(int x1, int y1, int x2, int y2, int colour);
    void put_point(std::string_view operation, Coord x, Coord y, int colour);
    // Counts a write into one pixel row (inline: a plot counts its pixel's row).
    void touch_row(int y) { ++row_writes_[static_cast<std::size_t>(y)]; }
    // Notes a write into pixel rows first..last by its two ends only; the
    // rows between are counted when the counts are next looked at, so a line
    // or a fill costs the same whatever its height.
    void touch_rows(int first, int last) {
        ++span_steps_[static_cast<std::size_t>(first)];
        --span_steps_[static_cast<std::size_t>(last) + 1];
        spans_first_ = std::min(spans_first_, first);
        spans_last_ = std::max(spans_last_, last);
    }
    // Adds the noted spans into row_writes_ and forgets them.
    void count_spans() const;
    void require_graphics(std::string_view operation) const;
    // The coordinate's value; throws unless it is a 16-bit signed integer.
    static int coordinate(std::string_view operation, std::string_view name, Coord c);
    struct Corners {
        int x1, y1, x2, y2;
    };
    // The two points of a line or box, checked, on the graphics screen.
    Corners corners(std::string_view operation, Coord x1, Coord y1, Coord x2, Coord y2) const;

    // Drawing state (screen.cpp).
    int resolve_colour(int colour) const;  // -1 = text_colour, else attribute_of
    static int attribute_of(int colour);   // modulo 256, above 15 is 15
    void place_pen(int x, int y, int colour);
    void reset_drawing_state();  // drawing-string scale and angle
    void reset_pen();            // pen_position (160, 100)
    void set_palette_entry(std::string_view operation, int attribute, int colour);
    // Throws ProgramError(operation, ...) unless low <= value <= high.
    static void check_range(std::string_view operation, std::string_view name, int value, int low, int high);

    // Text (screen_text.cpp).
    void write_character(std::uint8_t c);  // wrap, put, advance
    void put_character(std::uint8_t c);
    void line_end();
    void scroll_window();
    void blank_text_rows(int first_row, int last_row);

    MachineTime& time_;
    DisplayMode mode_ = DisplayMode::text;
    int text_width_ = 80;
    std::array<std::uint8_t, width * height> pixels_{};
    std::array<TextCell, text_columns_max * text_rows> cells_{};
    std::array<std::uint8_t, 16> palette_{};
    std::uint64_t palette_changes_ = 0;
    Nanoseconds last_character_time_ = 0;
    // The counts, less the spans noted since they were last looked at: each
    // span adds one at its first row's step and takes one off after its last.
    mutable std::array<std::uint32_t, height> row_writes_{};
    mutable std::array<std::uint32_t, height + 1> span_steps_{};
    mutable int spans_first_ = height;  // the rows the noted spans cover, empty when none
    mutable int spans_last_ = -1;
    Viewport viewport_;
    Pen pen_;
    int pen_colour_ = 15;
    int text_colour_ = 15;
    std::uint8_t text_attribute_ = 0x07;  // text screen
    int row_ = 1, column_ = 1;
    bool cursor_visible_ = true;

    // Drawing-string state: scale 0 = none, angle as coefficients.
    int draw_scale_ = 0;
    bool angle_set_ = false;
    float angle_c_ = 1.0F, angle_p_ = 0.0F, angle_q_ = 0.0F;
};

}  // namespace kestravon::present
