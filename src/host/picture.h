#pragma once
// Makes an RGB picture of the machine's screen in the palette's colours:
// 320x200 for the graphics screen, 640x400 for the 80x25 text screen (8x16
// glyphs). Shared by screenshots and the window.
#include <cstdint>
#include <string>
#include <vector>

#include "present/screen.h"

namespace kestravon::host {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row-major
};

// blink_on: the phase of blinking text (true = blinking characters shown);
// cursor_on: the phase of the blinking text cursor.
Picture make_picture(const present::Screen& screen, bool blink_on = true, bool cursor_on = false);

// Writes a PNG; on failure returns false with the reason in error (a file
// that could not be completed is removed).
bool write_png(const Picture& picture, const std::string& path, std::string& error);

}  // namespace kestravon::host
