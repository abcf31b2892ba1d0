/*
 * Draws the machine's screen into a Picture and encodes pictures as PNG. make_picture() chooses by
 * display mode: graphics pixels are looked up one by one in the screen's colours, while text is
 * drawn cell by cell with draw_cell(). write_png() encodes the whole image in memory and only then
 * opens the OutputFile, so a failed encoding does not touch the target file.
 */
#include "host/picture.h"

#include <algorithm>
#include <optional>

#include <png.h>

#include "host/indexed_picture.h"
#include "host/output_file.h"
#include "present/font.h"

namespace kestravon::host {

namespace {

constexpr int glyph_width = 8;

std::uint32_t packed(present::Rgb colour) {
    return (static_cast<std::uint32_t>(colour.r) << 16) | (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
}

Picture graphics_picture(const present::Screen& screen) {
    Picture picture{present::Screen::width, present::Screen::height, {}};
    picture.pixels.reserve(static_cast<std::size_t>(picture.width * picture.height));
    for (const std::uint8_t attribute : screen.pixels()) picture.pixels.push_back(packed(screen.colour_of(attribute)));
    return picture;
}

// One 8x16 cell of the text screen. The text screen shows the 16 display
// colours as they are: the palette belongs to the graphics screen.
void draw_cell(Picture& picture, int row, int column, const present::TextCell& cell, bool blink_on, bool cursor) {
    // The low four bits are the foreground, bits 4 to 6 the background and bit 7 blinking: 0x9E
    // means foreground 14, background 1, blinking.
    const std::uint32_t foreground = packed(present::display_colours[cell.attribute & 15]);
    const std::uint32_t background = packed(present::display_colours[(cell.attribute >> 4) & 7]);
    const bool hidden = (cell.attribute & 0x80) != 0 && !blink_on;
    const auto& glyph = present::font_text[cell.character];
    for (int y = 0; y < present::text_glyph_height; ++y) {
        // An underline cursor on the two bottom rows of the cell.
        const bool cursor_row = cursor && y >= present::text_glyph_height - 2;
        // A hidden cell shows plain background, but the cursor is still drawn over it.
        const std::uint8_t bits = hidden ? 0 : glyph[static_cast<std::size_t>(y)];
        // The cell at row 1, column 2 starts at pixel (1 * 16 + 0) * 640 + 2 * 8 = 10256.
        std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(
            ((row * present::text_glyph_height) + y) * picture.width + column * glyph_width)];
        for (int x = 0; x < glyph_width; ++x) {
            // The high bit of a glyph row is its leftmost pixel.
            const bool lit = cursor_row || (bits & (0x80 >> x)) != 0;
            out[x] = lit ? foreground : background;
        }
    }
}

Picture text_picture(const present::Screen& screen, bool blink_on, bool cursor_on) {
    constexpr int columns = present::Screen::text_columns_max;
    constexpr int rows = present::Screen::text_rows;
    Picture picture{columns * glyph_width, rows * present::text_glyph_height, {}};
    // draw_cell() writes by index, so all pixels must exist before the first cell is drawn.
    picture.pixels.resize(static_cast<std::size_t>(picture.width * picture.height));
    // A pending wrap leaves the cursor after the last column: show it there.
    const int cursor_row = screen.cursor_row() - 1;
    // The screen counts rows and columns from 1, hence the - 1 here and the + 1 for cell(). Column
    // 81 gives min(81, 80) - 1 = 79, the last one.
    const int cursor_column = std::min(screen.cursor_column(), columns) - 1;
    const bool show_cursor = cursor_on && screen.cursor_visible();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const bool cursor = show_cursor && row == cursor_row && column == cursor_column;
            draw_cell(picture, row, column, screen.cell(row + 1, column + 1), blink_on, cursor);
        }
    }
    return picture;
}

std::vector<std::uint8_t> rgb_bytes(const Picture& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const std::uint32_t pixel : picture.pixels) {
        // The casts keep the low byte, so 0x00123456 becomes 0x12, 0x34, 0x56, the order
        // PNG_FORMAT_RGB expects.
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return rgb;
}

}  // namespace

Picture make_picture(const present::Screen& screen, bool blink_on, bool cursor_on) {
    if (screen.mode() == present::DisplayMode::graphics) return graphics_picture(screen);
    return text_picture(screen, blink_on, cursor_on);
}

bool write_png(const Picture& picture, const std::string& path, std::string& error) {
    // An 8-bit palette image when the colours fit, else RGB; compressed for
    // speed rather than the last few bytes.
    const std::optional<IndexedPicture> indexed = indexed_picture(picture);
    const std::vector<std::uint8_t> rgb = indexed ? std::vector<std::uint8_t>{} : rgb_bytes(picture);
    // libpng's simplified interface needs the structure zeroed, with its version set, before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    // data and colour_map only point into rgb or indexed, which must both live until the encoding
    // is done.
    const void* data = rgb.data();
    const void* colour_map = nullptr;
    if (indexed) {
        image.format |= PNG_FORMAT_FLAG_COLORMAP;
        // The map holds three bytes for each colour, so 48 bytes make 16 entries.
        image.colormap_entries = static_cast<png_uint_32>(indexed->colour_map.size() / 3);
        data = indexed->indices.data();
        colour_map = indexed->colour_map.data();
    }
    // Encoded in memory first, into room for the largest PNG it can become.
    std::vector<unsigned char> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Goes in as the room in png and comes back as the bytes used, which are all that is written
    // to the file. The row stride of 0 below means rows without gaps.
    png_alloc_size_t size = png.size();
    if (png_image_write_to_memory(&image, png.data(), &size, 0, data, 0, colour_map) == 0) {
        error = path + ": cannot make the PNG: " + image.message;
        png_image_free(&image);
        return false;
    }
    OutputFile file(path);
    file.write(std::string_view(reinterpret_cast<const char*>(png.data()), size));
    // commit() also reports a failed open or an earlier failed write, so those need no check of
    // their own.
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

}  // namespace kestravon::host
