/*
 * Compares rectangles of the screen with drawings in hex digits, and reads text back from the
 * screen, so that tests can state what should be visible. Both pixels_match overloads hand their
 * rows as string views to rows_match, which builds its report while comparing and returns it only
 * when a pixel differs. text_at takes characters straight from the cells in text mode; otherwise
 * it rebuilds each cell's pixels as bits and looks them up in the font.
 */
#include "support/pixel_art.h"

#include <array>
#include <cstdint>
#include <optional>
#include <sstream>
#include <vector>

#include "present/font.h"

namespace kestravon::testing {

namespace {

using present::Screen;

// The attribute an art character asks for; nullopt for "." (any).
std::optional<int> expected_attribute(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

bool valid_art(char c) { return c == '.' || expected_attribute(c).has_value(); }

char hex_digit(int attribute) { return "0123456789ABCDEF"[attribute & 15]; }

bool on_surface(int x, int y) { return x >= 0 && x < Screen::width && y >= 0 && y < Screen::height; }

// The 8 pixel rows of a graphics text cell as glyph bits (bit 7 leftmost).
std::array<std::uint8_t, 8> cell_bits(const Screen& screen, int row, int column) {
    std::array<std::uint8_t, 8> bits{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Rows and columns count from 1 but pixels from 0, so row 2, column 3 starts at pixel
            // (16, 8). Any attribute except 0 counts as ink, which makes the result independent of
            // the text's colour.
            if (screen.pixel((column - 1) * 8 + x, (row - 1) * 8 + y) != 0) {
                bits[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80U >> x);
            }
        }
    }
    return bits;
}

char glyph_character(const std::array<std::uint8_t, 8>& bits) {
    // Blank cells are settled first: the searches below start at 33 and then at 0, so another code
    // with an empty glyph could otherwise be found before the space.
    if (bits == std::array<std::uint8_t, 8>{}) return ' ';
    for (int c = 33; c < 127; ++c) {  // printable ASCII first: some glyphs repeat elsewhere
        if (present::font_8x8[static_cast<std::size_t>(c)] == bits) return static_cast<char>(c);
    }
    for (int c = 0; c < 256; ++c) {
        if (present::font_8x8[static_cast<std::size_t>(c)] == bits) return static_cast<char>(c);
    }
    return '?';
}

::testing::AssertionResult rows_match(const Screen& screen, int x, int y, const std::vector<std::string_view>& rows) {
    std::ostringstream report;
    bool differs = false;
    int row_y = y;
    for (const std::string_view art : rows) {
        std::string actual;
        std::string marks;
        for (std::size_t i = 0; i < art.size(); ++i) {
            const int px = x + static_cast<int>(i);
            if (!valid_art(art[i])) {
                return ::testing::AssertionFailure()
                       << "art character '" << art[i] << "' at row y=" << row_y << " is neither a hex digit nor '.'";
            }
            // Must come before the pixel is read; art that overhangs an edge fails at once,
            // without the rows gathered so far.
            if (!on_surface(px, row_y)) {
                return ::testing::AssertionFailure() << "art reaches (" << px << "," << row_y << "), off the surface";
            }
            const int attribute = screen.pixel(px, row_y);
            const auto wanted = expected_attribute(art[i]);
            // A "." is never bad, but the pixel's digit still appears in the report.
            const bool bad = wanted.has_value() && *wanted != attribute;
            actual += hex_digit(attribute);
            marks += bad ? '^' : ' ';
            differs = differs || bad;
        }
        std::ostringstream line;
        line << "  y=" << row_y << "  expected " << art << "  actual ";
        // The width of the text before the actual digits, so that each ^ lands under its digit.
        const std::size_t indent = line.str().size();
        report << line.str() << actual << '\n';
        const std::size_t last_mark = marks.rfind('^');
        if (last_mark != std::string::npos) report << std::string(indent, ' ') << marks.substr(0, last_mark + 1) << '\n';
        ++row_y;
    }
    if (!differs) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixels from (" << x << "," << y << ") differ (^ marks a cell):\n"
                                         << report.str();
}

}  // namespace

::testing::AssertionResult pixels_match(const Screen& screen, int x, int y,
                                        std::initializer_list<std::string_view> rows) {
    return rows_match(screen, x, y, std::vector<std::string_view>(rows));
}

::testing::AssertionResult pixels_match(const Screen& screen, int x, int y, const std::vector<std::string>& rows) {
    // The views point into the caller's strings, which outlive this call.
    return rows_match(screen, x, y, std::vector<std::string_view>(rows.begin(), rows.end()));
}

std::string text_at(const Screen& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length; ++c) {
        // Positions off the screen are caught before any read and give '?', so the result keeps
        // the requested length.
        if (row < 1 || row > Screen::text_rows || c < 1 || c > screen.text_width()) {
            text += '?';
        } else if (screen.mode() == present::DisplayMode::text) {
            text += static_cast<char>(screen.cell(row, c).character);
        } else {
            text += glyph_character(cell_bits(screen, row, c));
        }
    }
    return text;
}

}  // namespace kestravon::testing
