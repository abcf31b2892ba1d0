// make_icon: draws the 48x48 desktop icon with the game's own graphics: the
// enemy ship, drawn by its drawing string at a large scale, and the enemy
// missile above it, among a few stars, cropped around the ship and written
// as a PNG.
//
//   make_icon OUT.png
#include <algorithm>
#include <iostream>
#include <string>

#include "game/game.h"
#include "host/picture.h"
#include "present/draw_lang.h"
#include "present/machine.h"

namespace {

using kestravon::present::value_reference;

constexpr int icon_size = 48;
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

void draw_shape(kestravon::present::Screen& screen, Point at, int scale, int angle, const std::string& shape) {
    screen.run_drawing_string(value_reference("S", scale));
    screen.set_point(at.x, at.y, 0);
    screen.run_drawing_string(value_reference("TA", angle));
    screen.run_drawing_string(shape);
}

// The top-left corner of the icon: centred on what is drawn so far.
Point centred_corner(const kestravon::present::Screen& screen) {
    using kestravon::present::Screen;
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

// Draws the icon on the screen and returns its top-left corner there.
Point draw_icon(kestravon::present::Screen& screen, const kestravon::game::Game& game) {
    screen.enter_graphics_mode();
    screen.clear_screen();
    draw_shape(screen, {160, 100}, ship_scale, 0, game.ship_shape);
    const Point corner = centred_corner(screen);
    draw_shape(screen, {corner.x + missile.x, corner.y + missile.y}, 3, 20, game.burst_shape);
    for (const Star& star : stars) screen.set_point(corner.x + star.at.x, corner.y + star.at.y, star.colour);
    return corner;
}

kestravon::host::Picture crop(const kestravon::host::Picture& screen, Point corner) {
    kestravon::host::Picture icon{icon_size, icon_size, {}};
    icon.pixels.reserve(icon_size * icon_size);
    for (int y = corner.y; y < corner.y + icon_size; ++y) {
        for (int x = corner.x; x < corner.x + icon_size; ++x) {
            icon.pixels.push_back(screen.pixels[static_cast<std::size_t>(y * screen.width + x)]);
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUT.png\n";
        return 2;
    }
    kestravon::present::Machine machine;
    kestravon::game::Game game(machine);
    game.build_enemy_shapes();
    const Point corner = draw_icon(machine.screen, game);
    const kestravon::host::Picture icon = crop(kestravon::host::make_picture(machine.screen), corner);
    std::string error;
    if (!kestravon::host::write_png(icon, argv[1], error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
