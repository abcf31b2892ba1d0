#pragma once
// The PC character glyphs of code page 437, converted at build time from the
// console fonts (the block elements and shades drawn by the converter): 8x8
// for the graphics screen, 8x16 for the text screen. Each byte is one pixel
// row, bit 7 the leftmost pixel.
#include <array>
#include <cstdint>

namespace kestravon::present {

constexpr int text_glyph_height = 16;
extern const std::array<std::array<std::uint8_t, 8>, 256> font_8x8;
extern const std::array<std::array<std::uint8_t, text_glyph_height>, 256> font_text;

}  // namespace kestravon::present
