#pragma once
// The window's menu as drawn: a panel over the dimmed picture on display, in
// the game's own glyphs (8x16 on a 640x400 canvas, or 8x8 on 320x200 when
// the window is too small for the larger). Drawn over the displayed copy
// only, never into the machine's screen or a screenshot.
#include <string>
#include <vector>

#include "host/picture.h"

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

// The picture (320x200 or 640x400) on the panel's canvas, dimmed, with the
// panel drawn in its middle.
Picture with_menu_panel(const Picture& picture, const MenuPanel& panel);

}  // namespace kestravon::host::sdl
