#pragma once
// The window's own messages, on a layer of their own over the picture on
// display (never drawn into the picture, the machine's screen or
// screenshots): notes such as "Muted" or "Screenshot saved: PATH" on a
// translucent panel in the top left corner, the first-run hint across the
// bottom, and, while the game is paused,
// the picture dimmed with the paused lines on a panel across its middle;
// over everything, the menu.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/menu_panel.h"

namespace kestravon::host::sdl {

struct Overlay {
    bool paused = false;  // dim the picture, the paused lines across its middle
    std::vector<std::string> paused_lines;
    std::vector<std::string> notes;  // top left
    std::vector<std::string> hint;   // across the bottom, wrapped to the width
    std::optional<MenuPanel> menu;   // over everything, on its own canvas
    bool empty() const { return !paused && notes.empty() && hint.empty() && !menu; }
    bool operator==(const Overlay&) const = default;
};

// A line cut to at most `columns` characters: it keeps its end after "...",
// cut at a folder boundary where it holds one, so a path keeps its whole
// file name and the folders nearest to it.
std::string shortened(const std::string& line, std::size_t columns);

// The overlay drawn at the size of the picture's area in the window, in
// window pixels: 0xAARRGGBB, not premultiplied, alpha 0 where the picture
// shows through. Lines are in the 8x8 glyphs, scaled to the area (60
// characters across a 960-pixel area).
class OverlayLayer {
public:
    void draw(const Overlay& overlay, int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    // The rows that hold something, first and one past the last (equal: none).
    int first_row() const { return first_row_; }
    int end_row() const { return end_row_; }
    bool empty() const { return first_row_ == end_row_; }
    // Lays rows first..end-1 of the layer over the same rows of a picture of
    // the layer's width (0x00RRGGBB, rows `pitch` pixels apart, from row 0).
    void blend_over(std::uint32_t* picture, std::size_t pitch, int first, int end) const;

private:
    void panel(int left, int top, int width, int height, std::uint32_t argb);
    void lay_canvas(const Picture& canvas);
    void write(const std::string& text, int left, int top, int scale);
    void write_block(const std::vector<std::string>& lines, int top, bool centred, int scale);

    int width_ = 0, height_ = 0;
    std::vector<std::uint32_t> pixels_;
    int first_row_ = 0, end_row_ = 0;
};

}  // namespace kestravon::host::sdl
