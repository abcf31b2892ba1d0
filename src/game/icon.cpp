#include "game/icon.h"

#include <algorithm>
#include <string>

#include "present/draw_lang.h"

namespace kestravon::game {

namespace {

struct Point {
    int x, y;
};

// A few stars in the star field's colours and the missile, placed in a 48x48
// icon and moved in proportion for the other sizes.
struct Star {
    Point at;
    int colour;
};
constexpr Star stars[] = {{{5, 6}, 15}, {{41, 4}, 7}, {{9, 40}, 7}, {{30, 44}, 15}, {{44, 30}, 8}, {{20, 3}, 8}};
constexpr Point missile{37, 10};

// How one size is drawn. A scale s draws the shapes at s/4 of their plain
// size: the ship is about 6.6 s pixels wide.
struct Layout {
    int size;
    int ship_scale;
    bool bold;          // the ship's outline two pixels wide
    int missile_scale;  // 0: no missile
    int star_count;     // the first ones of stars
};
constexpr Layout layouts[] = {
    {16, 2, false, 0, 2}, {24, 3, true, 0, 3}, {32, 4, true, 2, 4}, {48, 7, false, 3, 6}, {128, 16, true, 7, 6},
};

const Layout& layout_of(int size) {
    for (const Layout& layout : layouts) {
        if (layout.size == size) return layout;
    }
    return layout_of(icon_size);
}

void draw_shape(present::Screen& screen, Point at, int scale, int angle, const std::string& shape) {
    screen.run_drawing_string(present::value_reference("S", scale));
    screen.set_point(at.x, at.y, 0);
    screen.run_drawing_string(present::value_reference("TA", angle));
    screen.run_drawing_string(shape);
}

// The shape drawn again one pixel right, down and both: lines two pixels wide.
void draw_bold_shape(present::Screen& screen, Point at, int scale, const std::string& shape) {
    for (const Point step : {Point{0, 0}, Point{1, 0}, Point{0, 1}, Point{1, 1}}) {
        draw_shape(screen, {at.x + step.x, at.y + step.y}, scale, 0, shape);
    }
}

// The top-left corner of a size x size icon centred on what is drawn so far.
IconCorner centred_corner(const present::Screen& screen, int size) {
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
    return {(left + right + 1 - size) / 2, (top + bottom + 1 - size) / 2};
}

// A place in the 48x48 icon moved to the same place in one of size.
Point placed(Point at, IconCorner corner, int size) {
    return {corner.x + at.x * size / icon_size, corner.y + at.y * size / icon_size};
}

}  // namespace

IconCorner draw_icon(present::Screen& screen, const Game& game, int size) {
    const Layout& layout = layout_of(size);
    screen.enter_graphics_mode();
    screen.clear_screen();
    if (layout.bold) {
        draw_bold_shape(screen, {160, 100}, layout.ship_scale, game.ship_shape);
    } else {
        draw_shape(screen, {160, 100}, layout.ship_scale, 0, game.ship_shape);
    }
    const IconCorner corner = centred_corner(screen, layout.size);
    if (layout.missile_scale > 0) {
        draw_shape(screen, placed(missile, corner, layout.size), layout.missile_scale, 20, game.burst_shape);
    }
    for (int i = 0; i < layout.star_count; ++i) {
        const Point at = placed(stars[i].at, corner, layout.size);
        screen.set_point(at.x, at.y, stars[i].colour);
    }
    return corner;
}

}  // namespace kestravon::game
