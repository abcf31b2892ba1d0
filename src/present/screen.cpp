// STUB: replaced by the real implementation.
#include "present/screen.h"

namespace kestravon::present {
const std::array<Rgb, 16> display_colours{};
Coord::Coord(float v) : value_(static_cast<int>(v)) {}
Coord::Coord(double v) : value_(static_cast<int>(v)) {}
Screen::Screen(MachineTime& time) : time_(time) {}
void Screen::enter_graphics_mode() {}
void Screen::enter_text_mode() {}
void Screen::clear_screen() {}
void Screen::set_viewport(int, int, int, int) {}
void Screen::set_palette(int, int) {}
void Screen::draw_line(Coord, Coord, int, int) {}
void Screen::draw_line(Coord, Coord, Coord, Coord, int, int) {}
void Screen::draw_box(Coord, Coord, Coord, Coord, int) {}
void Screen::fill_box(Coord, Coord, Coord, Coord, int) {}
void Screen::set_point(Coord, Coord, int) {}
void Screen::clear_point(Coord, Coord) {}
void Screen::draw_circle(Coord, Coord, int, int) {}
void Screen::set_text_colour(int, std::optional<int>, std::optional<int>) {}
void Screen::locate_text(std::optional<int>, std::optional<int>, std::optional<int>) {}
void Screen::print_text(std::string_view, bool) {}
void Screen::print_formatted(std::string_view, std::initializer_list<int>) {}
int Screen::text_cursor_row() const { return 1; }
int Screen::text_cursor_column() const { return 1; }
}
