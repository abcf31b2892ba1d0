#include "game/icon.h"

#include <algorithm>
#include <string>

#include "present/draw_lang.h"

namespace kestravon::game {

namespace {

// Scale 7 draws the ship at 7/4 of its plain size, about 46 by 15 pixels.
constexpr int ship_scale = 7;

struct Point {
    int x, y;
};

// A few stars in the star field's colours and the missile, placed in the icon.
struct Star {
    Point at;
    int colour;
};
constexpr Star stars[] = {{{5, 6}, 15}, {{41, 4}, 7}, {{9, 40}, 7}, {{30, 44}, 15}, {{44, 30}, 8}, {{20, 3}, 8}};
constexpr Point missile{37, 10};

void draw_shape(present::Screen& screen, Point at, int scale, int angle, const std::string& shape) {
    screen.run_drawing_string(present::value_reference("S", scale));
    screen.set_point(at.x, at.y, 0);
    screen.run_drawing_string(present::value_reference("TA", angle));
    screen.run_drawing_string(shape);
}

// The top-left corner of the icon: centred on what is drawn so far.
IconCorner centred_corner(const present::Screen& screen) {
    using present::Screen;
    int left = Screen::width, right = -1, top = Screen::height, bottom = -1;
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::width; ++x) {
            if (screen.pixel(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    return {(left + right + 1 - icon_size) / 2, (top + bottom + 1 - icon_size) / 2};
}

}  // namespace

IconCorner draw_icon(present::Screen& screen, const Game& game) {
    screen.enter_graphics_mode();
    screen.clear_screen();
    draw_shape(screen, {160, 100}, ship_scale, 0, game.ship_shape);
    const IconCorner corner = centred_corner(screen);
    draw_shape(screen, {corner.x + missile.x, corner.y + missile.y}, 3, 20, game.burst_shape);
    for (const Star& star : stars) screen.set_point(corner.x + star.at.x, corner.y + star.at.y, star.colour);
    return corner;
}

}  // namespace kestravon::game
