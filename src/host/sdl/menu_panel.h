#pragma once
// The window's menu as drawn: a panel over the dimmed picture on display, in
// the game's own glyphs (8x16 on a 640x400 canvas, or 8x8 on 320x200 when
// the window is too small for the larger). Drawn on the window's overlay
// only, never into the picture, the machine's screen or a screenshot.
#include <string>
#include <vector>

#include "host/display/picture.h"

namespace kestravon::host::sdl {

class Menu;

struct MenuPanel {
    struct Row {
        std::string label, value;
        bool operator==(const Row&) const = default;
    };
    std::string title;
    std::vector<Row> rows;
    int selected = 0;
    std::string message;
    bool wide = true;  // the 640x400 canvas
    bool operator==(const MenuPanel&) const = default;
};

// What the open menu shows now.
MenuPanel menu_panel(const Menu& menu, bool wide);

// The panel's canvas (640x400, or 320x200 when not wide) in 0xAARRGGBB: the
// panel opaque in its middle, around it black that dims the picture under it.
Picture menu_canvas(const MenuPanel& panel);

}  // namespace kestravon::host::sdl
