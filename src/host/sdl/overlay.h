#pragma once
// The window's own messages, drawn over the picture on display (never into
// the machine's screen and never into screenshots): notes such as "Muted" or
// "Screenshot saved: PATH" in the top left corner, and, while the game is
// paused, the dimmed picture with a line saying how to go on.
#include <optional>
#include <string>
#include <vector>

#include "host/picture.h"
#include "host/sdl/menu_panel.h"

namespace kestravon::host::sdl {

struct Overlay {
    bool paused = false;  // dim the picture, the paused lines across its middle
    std::vector<std::string> paused_lines;
    std::vector<std::string> notes;  // top left
    std::optional<MenuPanel> menu;   // over everything, on its own canvas
    bool empty() const { return !paused && notes.empty() && !menu; }
};

// Lines are written in the 8x8 glyphs at the picture's own pixels (40
// characters across the graphics screen, 80 across the text screen); longer
// lines keep their end, after "...".
Picture with_overlay(const Picture& picture, const Overlay& overlay);

}  // namespace kestravon::host::sdl
