/*
 * Turns screen memory or a refresh into packed pixels and writes pictures as PNG. make_picture
 * paints every row into a new picture, while RefreshPainter keeps its picture beside a copy of the
 * refresh it shows and repaints only rows whose content or look differs from that copy. Both use
 * the same row painters, which write through raw pointers and so need the picture sized for the
 * right mode first. write_png takes a finished picture and chooses between palette and RGB data.
 */
#include "host/display/picture.h"

#include <algorithm>
#include <optional>

#include <png.h>

#include "host/display/indexed_picture.h"
#include "host/platform/output_file.h"
#include "host/run/user_words.h"
#include "present/font.h"

namespace kestravon::host {

namespace {

constexpr int glyph_width = 8;
constexpr int text_columns = present::Screen::text_columns_max;
constexpr int text_rows = present::Screen::text_rows;
constexpr int text_width = text_columns * glyph_width;
constexpr int text_height = text_rows * present::text_glyph_height;

std::uint32_t packed(present::Rgb colour) {
    return (static_cast<std::uint32_t>(colour.r) << 16) | (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
}

// Pixels that survive the resize keep their old colours, so callers must paint every row
// afterwards.
void size_picture(Picture& picture, int width, int height) {
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// One pixel row of the graphics screen in the colours of a palette.
void paint_graphics_row(Picture& picture, int y, const std::uint8_t* attributes,
                        const std::array<std::uint8_t, 16>& palette) {
    // The palette is resolved once per row, leaving one lookup per pixel. Both masks keep the
    // lookups within 16 entries whatever the bytes hold.
    std::array<std::uint32_t, 16> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = packed(present::display_colours[palette[i] & 15]);
    std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(y) * present::Screen::width];
    for (int x = 0; x < present::Screen::width; ++x) out[x] = colours[attributes[x] & 15];
}

// One 8x16 cell of the text screen. The text screen shows the 16 display
// colours as they are: the palette belongs to the graphics screen.
void draw_cell(Picture& picture, int row, int column, const present::TextCell& cell, bool blink_on, bool cursor) {
    // The low four bits are the foreground, the next three the background and the top bit
    // blinking: 0x9E is colour 14 on colour 1, blinking.
    const std::uint32_t foreground = packed(present::display_colours[cell.attribute & 15]);
    const std::uint32_t background = packed(present::display_colours[(cell.attribute >> 4) & 7]);
    const bool hidden = (cell.attribute & 0x80) != 0 && !blink_on;
    const auto& glyph = present::font_text[cell.character];
    for (int y = 0; y < present::text_glyph_height; ++y) {
        // An underline cursor on the two bottom rows of the cell.
        const bool cursor_row = cursor && y >= present::text_glyph_height - 2;
        // Hiding clears only the glyph's bits, so the cursor rows are still drawn over a
        // blinked-out character.
        const std::uint8_t bits = hidden ? 0 : glyph[static_cast<std::size_t>(y)];
        // Row 2, column 3, y 5 in a picture 640 wide starts at (2 * 16 + 5) * 640 + 24 = 23704.
        std::uint32_t* out = &picture.pixels[static_cast<std::size_t>(
            ((row * present::text_glyph_height) + y) * picture.width + column * glyph_width)];
        for (int x = 0; x < glyph_width; ++x) {
            // The top bit of a glyph byte is the leftmost pixel.
            const bool lit = cursor_row || (bits & (0x80 >> x)) != 0;
            out[x] = lit ? foreground : background;
        }
    }
}

// One row of text cells (row from 0).
void paint_text_row(Picture& picture, int row, const present::TextCell* cells, const TextRowLook& look) {
    for (int column = 0; column < text_columns; ++column) {
        // cursor_column counts from 1, so its 0 for no cursor matches no cell.
        draw_cell(picture, row, column, cells[column], look.blink_on, look.cursor_column == column + 1);
    }
}

// Whether a row of cells holds a blinking character: only then does the
// blink phase change how it looks.
bool blinks(const present::TextCell* cells) {
    return std::any_of(cells, cells + text_columns,
                       [](const present::TextCell& c) { return (c.attribute & 0x80) != 0; });
}

bool same_cells(const present::TextCell* a, const present::TextCell* b) {
    return std::equal(a, a + text_columns, b, [](const present::TextCell& p, const present::TextCell& q) {
        return p.character == q.character && p.attribute == q.attribute;
    });
}

std::vector<std::uint8_t> rgb_bytes(const Picture& picture) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(picture.pixels.size() * 3);
    for (const std::uint32_t pixel : picture.pixels) {
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
        rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
        rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
    return rgb;
}

}  // namespace

Picture make_picture(const present::Screen& screen, bool blink_on, bool cursor_on) {
    Picture picture;
    if (screen.mode() == present::DisplayMode::graphics) {
        size_picture(picture, present::Screen::width, present::Screen::height);
        for (int y = 0; y < present::Screen::height; ++y) {
            // Every row gets the one palette the screen has now, whereas a refresh carries a
            // palette per row.
            paint_graphics_row(picture, y, screen.pixels().data() + y * present::Screen::width, screen.palette());
        }
        return picture;
    }
    size_picture(picture, text_width, text_height);
    for (int row = 0; row < text_rows; ++row) {
        paint_text_row(picture, row, screen.cells().data() + row * text_columns,
                       text_row_look(screen, row, blink_on, cursor_on));
    }
    return picture;
}

// A Refresh holds two arrays of 64,000 bytes among others; on the heap they add nothing to the
// size of the painter itself.
RefreshPainter::RefreshPainter() : painted_(std::make_unique<Refresh>()) {}

bool RefreshPainter::paint(const Refresh& refresh, bool beam) {
    const bool text = refresh.mode == present::DisplayMode::text;
    // Worked out before beam_, empty_ and the painted mode are overwritten below. When it is true
    // no row may be skipped, since painted_ then describes another kind of picture or none.
    const bool whole = empty_ || refresh.mode != painted_->mode || beam != beam_;
    beam_ = beam;
    bool changed = whole;
    empty_ = false;
    painted_->mode = refresh.mode;
    if (whole) {
        if (text) {
            size_picture(picture_, text_width, text_height);
        } else {
            size_picture(picture_, present::Screen::width, present::Screen::height);
        }
        changed_rows_.resize(static_cast<std::size_t>(picture_.height));
    }
    // The flags describe this call only, so they are cleared even when no row turns out to differ.
    std::fill(changed_rows_.begin(), changed_rows_.end(), false);
    if (text) {
        for (int row = 0; row < text_rows; ++row) {
            const auto r = static_cast<std::size_t>(row);
            const present::TextCell* cells = refresh.cells.data() + r * text_columns;
            present::TextCell* painted = painted_->cells.data() + r * text_columns;
            const TextRowLook& look = refresh.text_rows[r];
            TextRowLook& painted_look = painted_->text_rows[r];
            // A row without blinking cells may be skipped with the older phase left in
            // painted_look. That does no harm: a blinking cell that arrives later makes same_cells
            // fail, and the row is repainted with the current phase.
            const bool same_look = look.cursor_column == painted_look.cursor_column &&
                                   (look.blink_on == painted_look.blink_on || !blinks(cells));
            if (!whole && same_cells(cells, painted) && same_look) continue;
            paint_text_row(picture_, row, cells, look);
            mark_changed(row * present::text_glyph_height, present::text_glyph_height);
            std::copy(cells, cells + text_columns, painted);
            painted_look = look;
            changed = true;
        }
        return changed;
    }
    for (int y = 0; y < present::Screen::height; ++y) {
        const auto row = static_cast<std::size_t>(y);
        // The copy in painted_->pixels holds whichever view was painted, which is why a change of
        // beam forces a whole repaint.
        const std::uint8_t* attributes = (beam ? refresh.beam : refresh.pixels).data() + row * present::Screen::width;
        std::uint8_t* painted = painted_->pixels.data() + row * present::Screen::width;
        const auto& palette = refresh.palettes[row];
        const auto& copied_at = refresh.copied_at_writes[row];
        auto& painted_copied_at = painted_->copied_at_writes[row];
        // Equal write counts prove equal pixels without comparing them. The count must be present,
        // because two empty ones also compare equal although rows with held pixels mixed in may
        // differ; those go through the full comparison. The palette is checked first, as the same
        // attributes under another palette give other colours.
        if (!whole && palette == painted_->palettes[row] &&
            ((copied_at && copied_at == painted_copied_at) ||
             std::equal(attributes, attributes + present::Screen::width, painted))) {
            // The pixels may have matched under a different count; taking over the new one lets
            // the next refresh use the quick test.
            painted_copied_at = copied_at;
            continue;
        }
        paint_graphics_row(picture_, y, attributes, palette);
        mark_changed(y, 1);
        std::copy(attributes, attributes + present::Screen::width, painted);
        painted_->palettes[row] = palette;
        painted_copied_at = copied_at;
        changed = true;
    }
    return changed;
}

// The range must lie inside the picture: text row 3 marks pixel rows 48 to 63.
void RefreshPainter::mark_changed(int first_row, int rows) {
    const auto begin = changed_rows_.begin() + first_row;
    std::fill(begin, begin + rows, true);
}

Picture cropped(const Picture& picture, int x, int y, int size) {
    Picture square{size, size, {}};
    square.pixels.reserve(static_cast<std::size_t>(size * size));
    for (int row = y; row < y + size; ++row) {
        // Each row is copied as one run, so x + size must not exceed the picture's width, or the
        // run would go on into the next row.
        const auto start = picture.pixels.begin() + static_cast<std::ptrdiff_t>(row * picture.width + x);
        square.pixels.insert(square.pixels.end(), start, start + size);
    }
    return square;
}

bool write_png(const Picture& picture, const std::string& path, std::string& error) {
    // An 8-bit palette image when the colours fit, else RGB; compressed for
    // speed rather than the last few bytes.
    const std::optional<IndexedPicture> indexed = indexed_picture(picture);
    // Both this and indexed stay alive to the end of the function, because data and colour_map
    // below only point into them.
    const std::vector<std::uint8_t> rgb = indexed ? std::vector<std::uint8_t>{} : rgb_bytes(picture);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;
    const void* data = rgb.data();
    const void* colour_map = nullptr;
    if (indexed) {
        // With this flag the pixel data is one index byte each and RGB describes the map's
        // entries: 16 colours make 48 map bytes, 16 entries.
        image.format |= PNG_FORMAT_FLAG_COLORMAP;
        image.colormap_entries = static_cast<png_uint_32>(indexed->colour_map.size() / 3);
        data = indexed->indices.data();
        colour_map = indexed->colour_map.data();
    }
    // Encoded in memory first, into room for the largest PNG it can become.
    std::vector<unsigned char> png(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Goes in as the room available and comes back as the bytes written, so the file gets size
    // bytes and not the whole buffer.
    png_alloc_size_t size = png.size();
    // The zero row stride tells libpng that the rows follow one another without padding.
    if (png_image_write_to_memory(&image, png.data(), &size, 0, data, 0, colour_map) == 0) {
        error = shown_text(path) + ": cannot make the PNG: " + image.message;
        png_image_free(&image);
        return false;
    }
    OutputFile file(path);
    file.write(std::string_view(reinterpret_cast<const char*>(png.data()), size));
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}

}  // namespace kestravon::host
