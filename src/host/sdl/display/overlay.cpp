/*
 * Paints the messages and the menu into a pixel layer as large as the picture's area, then lays
 * that layer over a picture on request. draw() clears the layer and paints from back to front: the
 * paused dimming and lines, the notes, the hint, the menu. Painting replaces a layer pixel
 * together with its alpha; mixing with the picture is left to blend_over(). The painting also
 * widens the range of rows that hold something, so that blend_over() can skip the others.
 */
#include "host/sdl/display/overlay.h"

#include <algorithm>
#include <string_view>

#include "host/sdl/input/first_run_hint.h"
#include "present/font.h"

namespace kestravon::host::sdl {

namespace {

constexpr std::uint32_t text_colour = 0xFFFFFFFF;
// Black at these strengths: the dimmed picture while paused keeps a third of
// its light; a panel lets a little of the picture through.
constexpr std::uint32_t paused_dim = 0xAA000000;
constexpr std::uint32_t panel_colour = 0xC8000000;

constexpr int glyph = 8;
constexpr int line_height = 10;  // in glyph pixels
constexpr int padding = 3;       // around the lines on a panel
constexpr int margin = 4;        // between a note's panel and the area's corner

constexpr std::string_view ellipsis = "...";

// One channel of `over` laid on `under` with alpha a.
std::uint32_t mixed(std::uint32_t over, std::uint32_t under, std::uint32_t a, int shift) {
    const std::uint32_t o = (over >> shift) & 0xFF;
    const std::uint32_t u = (under >> shift) & 0xFF;
    // Adding 127 rounds to the nearest value. With paused_dim, a is 170, and a white channel
    // becomes (0 + 255 * 85 + 127) / 255 = 85, a third of 255.
    return ((o * a + u * (255 - a) + 127) / 255) << shift;
}

}  // namespace

std::string shortened(const std::string& line, std::size_t columns) {
    if (line.size() <= columns || columns <= ellipsis.size()) return line;
    // With 16 columns, "/games/shots/run/a.png" (22 long) gives from = 22 - 13 = 9; the next
    // separator is at 12, so the result is ".../run/a.png".
    const std::size_t from = line.size() - (columns - ellipsis.size());
    const std::size_t name = line.find_last_of("/\\");
    if (name == std::string::npos) return std::string(ellipsis) + line.substr(from);
    // From the first folder boundary that leaves room, else the file name alone.
    const std::size_t boundary = std::min(line.find_first_of("/\\", from), name);
    // Where no separator is left after from, find_first_of() gives npos, the largest value, and
    // the minimum falls back to name.
    return std::string(ellipsis) + line.substr(boundary);
}

void OverlayLayer::draw(const Overlay& overlay, int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    // An inverted range, so that the first panel() sets both ends through its min and max.
    first_row_ = height_;
    end_row_ = 0;
    if (overlay.empty() || pixels_.empty()) {
        first_row_ = 0;
        return;
    }
    // Rounded to the nearest multiple of 640, at least 1: a width of 959 still draws at 1, 960 at
    // 2.
    const int scale = std::max(1, (width_ + 320) / 640);
    if (overlay.paused) {
        panel(0, 0, width_, height_, paused_dim);
        const int block = static_cast<int>(overlay.paused_lines.size()) * line_height * scale;
        write_block(overlay.paused_lines, (height_ - block) / 2, true, scale);
    }
    write_block(overlay.notes, (margin + padding) * scale, false, scale);
    if (!overlay.hint.empty()) {
        // The same room and columns as write_block() works out, so that a line wrapped to fit here
        // is not cut there.
        const int room = width_ - 2 * (margin + padding) * scale;
        const auto columns = static_cast<std::size_t>(std::max(room / (glyph * scale), 1));
        std::vector<std::string> lines;
        for (const std::string& line : overlay.hint) {
            for (std::string& part : wrapped(line, columns)) lines.push_back(std::move(part));
        }
        // The gap under the last line is left out, as in write_block(), so the panel ends margin *
        // scale above the bottom edge.
        const int block = static_cast<int>(lines.size()) * line_height * scale - (line_height - glyph) * scale;
        write_block(lines, height_ - block - (margin + padding) * scale, true, scale);
    }
    // Last, because lay_canvas() overwrites the whole layer.
    if (overlay.menu) lay_canvas(menu_canvas(*overlay.menu));
}

// A canvas of 0xAARRGGBB pixels stretched over the whole layer, over what is
// drawn on it.
void OverlayLayer::lay_canvas(const Picture& canvas) {
    if (canvas.width <= 0 || canvas.height <= 0) return;
    for (int y = 0; y < height_; ++y) {
        // Nearest row by integer division: a canvas of 240 rows on a layer of 720 shows each row
        // three times.
        const std::uint32_t* from = canvas.pixels.data() + static_cast<std::size_t>(y * canvas.height / height_) *
                                                               static_cast<std::size_t>(canvas.width);
        std::uint32_t* to = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int x = 0; x < width_; ++x) to[x] = from[x * canvas.width / width_];
    }
    first_row_ = 0;
    end_row_ = height_;
}

// Replaces pixels rather than blending them, so a panel over the paused dimming has its own alpha
// alone and the two do not add up. A rectangle wholly outside the layer returns before it can
// widen the range of rows.
void OverlayLayer::panel(int left, int top, int width, int height, std::uint32_t argb) {
    const int x0 = std::max(left, 0);
    const int x1 = std::min(left + width, width_);
    const int y0 = std::max(top, 0);
    const int y1 = std::min(top + height, height_);
    if (x0 >= x1 || y0 >= y1) return;
    for (int y = y0; y < y1; ++y) {
        const auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width_;
        std::fill(row + x0, row + x1, argb);
    }
    first_row_ = std::min(first_row_, y0);
    end_row_ = std::max(end_row_, y1);
}

// One line in the 8x8 glyphs, each glyph pixel scale x scale.
void OverlayLayer::write(const std::string& text, int left, int top, int scale) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps a character above 127 from becoming a negative index where char is
        // signed.
        const auto& bits = present::font_8x8[static_cast<unsigned char>(text[i])];
        for (int gy = 0; gy < glyph; ++gy) {
            for (int gx = 0; gx < glyph; ++gx) {
                if ((bits[static_cast<std::size_t>(gy)] & (0x80 >> gx)) == 0) continue;
                const int x = left + (static_cast<int>(i) * glyph + gx) * scale;
                panel(x, top + gy * scale, scale, scale, text_colour);
            }
        }
    }
}

// Lines on a panel from `top`, at the left margin or centred.
void OverlayLayer::write_block(const std::vector<std::string>& lines, int top, bool centred, int scale) {
    if (lines.empty()) return;
    const int pad = padding * scale;
    const int room = width_ - 2 * (margin + padding) * scale;
    const auto columns = static_cast<std::size_t>(std::max(room / (glyph * scale), 1));
    std::vector<std::string> texts;
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        texts.push_back(shortened(line, columns));
        widest = std::max(widest, texts.back().size());
    }
    const int text_width = static_cast<int>(widest) * glyph * scale;
    // The block is centred by its widest line; shorter lines start at the same left edge.
    const int left = centred ? (width_ - text_width) / 2 : (margin + padding) * scale;
    const int block_height = static_cast<int>(texts.size()) * line_height * scale - (line_height - glyph) * scale;
    panel(left - pad, top - pad, text_width + 2 * pad, block_height + 2 * pad, panel_colour);
    for (const std::string& text : texts) {
        write(text, left, top, scale);
        top += line_height * scale;
    }
}

void OverlayLayer::blend_over(std::uint32_t* picture, std::size_t pitch, int first, int end) const {
    // Rows outside the painted range still have alpha 0 from draw(), so leaving them out changes
    // nothing.
    first = std::max(first, first_row_);
    end = std::min(end, end_row_);
    for (int y = first; y < end; ++y) {
        const std::uint32_t* layer = pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        std::uint32_t* out = picture + static_cast<std::size_t>(y) * pitch;
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t over = layer[x];
            const std::uint32_t a = over >> 24;
            if (a == 0) continue;
            const std::uint32_t under = out[x];
            out[x] = mixed(over, under, a, 16) | mixed(over, under, a, 8) | mixed(over, under, a, 0);
        }
    }
}

}  // namespace kestravon::host::sdl
