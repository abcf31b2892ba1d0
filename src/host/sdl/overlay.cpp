/*
 * Draws the window's messages over a copy of the picture, leaving the caller's own untouched. The
 * order matters: a paused picture is dimmed first, so that the paused lines and notes written
 * afterwards stay bright, and the menu panel is laid over the result last.
 */
#include "host/sdl/overlay.h"

#include <string_view>

#include "present/font.h"

namespace kestravon::host::sdl {

namespace {

constexpr std::uint32_t text_colour = 0xFFFFFF;
constexpr std::uint32_t box_colour = 0x000000;

// Quarters each colour channel at once; the mask drops the bits shifted in from the channel above.
// 0xFFAA55 becomes 0x3F2A15.
std::uint32_t dimmed(std::uint32_t rgb) { return (rgb >> 2) & 0x3F3F3F; }

// Keeps the end of a long line, unlike the menu panel's version: at 40 columns, the dots and the
// last 37 characters. A line that is too long needs columns to be at least 3.
std::string fitted(const std::string& line, std::size_t columns) {
    if (line.size() <= columns) return line;
    return "..." + line.substr(line.size() - (columns - 3));
}

void fill(Picture& picture, int left, int top, int width, int height, std::uint32_t colour) {
    for (int y = std::max(top, 0); y < std::min(top + height, picture.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, picture.width); ++x) {
            picture.pixels[static_cast<std::size_t>(y * picture.width + x)] = colour;
        }
    }
}

// One line in the 8x8 glyphs.
void write(Picture& picture, std::string_view text, int left, int top) {
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < static_cast<int>(text.size()) * 8; ++x) {
            const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(x / 8)]);
            const std::uint8_t row = present::font_8x8[c][static_cast<std::size_t>(y)];
            if ((row & (0x80 >> (x % 8))) == 0) continue;
            const int px = left + x;
            const int py = top + y;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            picture.pixels[static_cast<std::size_t>(py * picture.width + px)] = text_colour;
        }
    }
}

// Lines on a black box, from top (or centred on the picture when top < 0).
void write_block(Picture& picture, const std::vector<std::string>& lines, int top, bool centred) {
    constexpr int line_height = 10;
    // Three lines on a picture 200 high start at (200 - 30) / 2 = 85.
    if (top < 0) top = (picture.height - static_cast<int>(lines.size()) * line_height) / 2;
    for (const std::string& line : lines) {
        const std::string text = fitted(line, static_cast<std::size_t>(picture.width / 8));
        const int width = static_cast<int>(text.size()) * 8;
        const int left = centred ? (picture.width - width) / 2 : 2;
        // Each line has a box of its own width, one pixel larger than the text all round. At 10
        // high for 8-pixel glyphs, the boxes of successive lines meet without a gap.
        fill(picture, left - 1, top - 1, width + 2, line_height, box_colour);
        write(picture, text, left, top);
        top += line_height;
    }
}

}  // namespace

Picture with_overlay(const Picture& picture, const Overlay& overlay) {
    Picture shown = picture;
    if (overlay.paused) {
        for (std::uint32_t& pixel : shown.pixels) pixel = dimmed(pixel);
        write_block(shown, overlay.paused_lines, -1, true);
    }
    write_block(shown, overlay.notes, 2, false);
    return overlay.menu ? with_menu_panel(shown, *overlay.menu) : shown;
}

}  // namespace kestravon::host::sdl
