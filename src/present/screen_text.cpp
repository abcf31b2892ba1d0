// Text on both screens: the cursor with its pending wrap, the scrolled window
// of rows 1..24 (row 25 lies outside it), text colours and printing.
#include <algorithm>

#include "present/costs.h"
#include "present/font.h"
#include "present/screen.h"

namespace kestravon::present {

namespace {

constexpr int window_rows = 24;  // rows 1..24 scroll; row 25 never does
constexpr int cell_size = 8;     // graphics-screen text cells are 8x8 pixels

}  // namespace

// Graphics mode keeps one ink colour for later characters, while text mode packs everything into
// the attribute byte stored with each cell.
void Screen::set_text_colour(int foreground, std::optional<int> background, std::optional<int> border) {
    constexpr std::string_view op = "set_text_colour";
    if (border) check_range(op, "border", *border, 0, 15);  // accepted, never shown
    if (mode_ == DisplayMode::graphics) {
        check_range(op, "foreground", foreground, 0, 15);
        // Graphics cells store background pixels as 0, so a background colour is a change of
        // palette entry 0, not a property of the printed text.
        if (background) set_palette_entry(op, 0, *background);
        time_.charge(cost::draw_call);
        text_colour_ = foreground;
        return;
    }
    check_range(op, "foreground", foreground, 0, 31);
    if (background) check_range(op, "background", *background, 0, 15);
    time_.charge(cost::draw_call);
    // An absent background keeps bits 4 to 6 of the current attribute. Colours 8..15 pass the
    // check but lose their high bit, so 12 is stored as 4. Foreground 30 on background 1 gives 14
    // | 0x10 | 0x80 = 0x9E.
    const int shown_background = background ? (*background & 7) : ((text_attribute_ >> 4) & 7);
    const int blink = foreground >= 16 ? 0x80 : 0;
    text_attribute_ = static_cast<std::uint8_t>((foreground & 15) | (shown_background << 4) | blink);
}

void Screen::locate_text(std::optional<int> row, std::optional<int> column, std::optional<int> cursor_visible) {
    constexpr std::string_view op = "locate_text";
    if (row) check_range(op, "row", *row, 1, text_rows);
    if (column) check_range(op, "column", *column, 1, text_width_);
    if (cursor_visible) check_range(op, "cursor visibility", *cursor_visible, 0, 1);
    time_.charge(cost::draw_call);
    // Giving only a row leaves a pending wrap in force, because column_ then stays at text_width_
    // + 1; giving a column cancels it.
    if (row) row_ = *row;
    if (column) column_ = *column;
    if (cursor_visible) cursor_visible_ = *cursor_visible == 1;
}

void Screen::print_text(std::string_view text, bool end_line) {
    time_.charge(cost::draw_call);
    // With width 80 and column 70, 11 characters fit; a longer text starts on the next row instead
    // of being split. At a pending wrap the room is 0.
    const auto room = static_cast<std::size_t>(text_width_ - column_ + 1);
    if (text.size() > room && column_ != 1) line_end();
    for (const char c : text) write_character(static_cast<std::uint8_t>(c));
    if (end_line) line_end();
}

// Reports where the next character would land, without carrying out the pending wrap or its
// scroll.
int Screen::text_cursor_row() const {
    if (column_ <= text_width_) return row_;
    return row_ < window_rows ? row_ + 1 : window_rows;
}

int Screen::text_cursor_column() const { return column_ <= text_width_ ? column_ : 1; }

void Screen::write_character(std::uint8_t c) {
    time_.charge(cost::character);
    // Waiting for the next character lets a text fill the last column of row 24 without scrolling
    // the window.
    if (column_ > text_width_) line_end();  // the pending wrap
    put_character(c);
    ++column_;
    last_character_time_ = time_.now();
}

void Screen::put_character(std::uint8_t c) {
    if (mode_ == DisplayMode::text) {
        // The stride is text_columns_max whatever text_width_ is.
        cells_[static_cast<std::size_t>((row_ - 1) * text_columns_max + (column_ - 1))] = TextCell{c, text_attribute_};
        return;
    }
    // The whole cell: glyph pixels in text_colour, the rest background.
    const auto& glyph = font_8x8[c];
    const auto ink = static_cast<std::uint8_t>(text_colour_);
    auto cell = pixels_.begin() + ((row_ - 1) * cell_size * width + (column_ - 1) * cell_size);
    for (int y = 0; y < cell_size; ++y, cell += width) {
        const unsigned bits = glyph[static_cast<std::size_t>(y)];
        // Bit 7 of a glyph byte is the leftmost pixel.
        for (int x = 0; x < cell_size; ++x) cell[x] = ((bits >> (7 - x)) & 1U) != 0 ? ink : 0;
    }
    touch_rows((row_ - 1) * cell_size, row_ * cell_size - 1);
}

void Screen::line_end() {
    column_ = 1;
    if (row_ < window_rows) {
        ++row_;
        return;
    }
    // Row 25 also comes here: the window scrolls and the cursor moves up to row 24.
    scroll_window();
    row_ = window_rows;
}

void Screen::scroll_window() {
    time_.charge(cost::scroll);
    if (mode_ == DisplayMode::text) {
        const auto row_cells = static_cast<std::ptrdiff_t>(text_columns_max);
        // The ranges overlap; a forward copy is correct because the destination starts before the
        // source.
        std::copy(cells_.begin() + row_cells, cells_.begin() + window_rows * row_cells, cells_.begin());
        // The freed row takes the current attribute, so its background follows the latest
        // set_text_colour.
        blank_text_rows(window_rows, window_rows);
        return;
    }
    const auto row_pixels = static_cast<std::ptrdiff_t>(cell_size * width);
    const auto window_end = pixels_.begin() + window_rows * row_pixels;
    std::copy(pixels_.begin() + row_pixels, window_end, pixels_.begin());
    std::fill(window_end - row_pixels, window_end, std::uint8_t{0});
    touch_rows(0, window_rows * cell_size - 1);
}

void Screen::blank_text_rows(int first_row, int last_row) {
    // Both rows are 1-based and inclusive: 24, 24 blanks just row 24.
    const auto begin = cells_.begin() + (first_row - 1) * text_columns_max;
    const auto end = cells_.begin() + last_row * text_columns_max;
    std::fill(begin, end, TextCell{' ', text_attribute_});
}

}  // namespace kestravon::present
