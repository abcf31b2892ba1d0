#include "host/sdl/paused_picture.h"

#include <string_view>

#include "present/font.h"

namespace kestravon::host::sdl {

namespace {

constexpr std::uint32_t label_colour = 0xFFFFFF;

std::uint32_t dimmed(std::uint32_t rgb) { return (rgb >> 2) & 0x3F3F3F; }

// Writes the text in the 8x8 glyphs, each pixel a square of the given size,
// centred on the picture.
void write_centred(Picture& picture, std::string_view text, int size) {
    const int width = static_cast<int>(text.size()) * 8 * size;
    const int left = (picture.width - width) / 2;
    const int top = (picture.height - 8 * size) / 2;
    for (int y = 0; y < 8 * size; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(x / (8 * size))]);
            const std::uint8_t row = present::font_8x8[c][static_cast<std::size_t>(y / size)];
            if ((row & (0x80 >> ((x / size) % 8))) == 0) continue;
            const int px = left + x;
            const int py = top + y;
            if (px < 0 || py < 0 || px >= picture.width || py >= picture.height) continue;
            picture.pixels[static_cast<std::size_t>(py * picture.width + px)] = label_colour;
        }
    }
}

}  // namespace

Picture paused_picture(const Picture& picture) {
    Picture paused = picture;
    for (std::uint32_t& pixel : paused.pixels) pixel = dimmed(pixel);
    // The text screen's picture is twice as large: so is the label.
    write_centred(paused, "PAUSED", picture.width >= 640 ? 4 : 2);
    return paused;
}

}  // namespace kestravon::host::sdl
