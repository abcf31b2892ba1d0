// make_icon: draws the 48x48 desktop icon with the game's own graphics
// (game/icon.h) and writes it as a PNG, or SCALE times as large with each
// pixel a square (the page's home-screen icon).
//
//   make_icon OUT.png [SCALE]
#include <cstdlib>
#include <iostream>
#include <string>

#include "game/game.h"
#include "game/icon.h"
#include "host/picture.h"
#include "present/machine.h"

int main(int argc, char** argv) {
    const int scale = argc == 3 ? std::atoi(argv[2]) : 1;
    if (argc < 2 || argc > 3 || scale < 1 || scale > 16) {
        std::cerr << "usage: make_icon OUT.png [SCALE 1-16]\n";
        return 2;
    }
    kestravon::present::Machine machine;
    kestravon::game::Game game(machine);
    game.build_enemy_shapes();
    const kestravon::game::IconCorner corner = kestravon::game::draw_icon(machine.screen, game);
    const kestravon::host::Picture small = kestravon::host::cropped(kestravon::host::make_picture(machine.screen),
                                                                   corner.x, corner.y, kestravon::game::icon_size);
    kestravon::host::Picture icon{small.width * scale, small.height * scale, {}};
    icon.pixels.resize(static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height));
    for (int y = 0; y < icon.height; ++y) {
        for (int x = 0; x < icon.width; ++x) {
            icon.pixels[static_cast<std::size_t>(y * icon.width + x)] =
                small.pixels[static_cast<std::size_t>((y / scale) * small.width + x / scale)];
        }
    }
    std::string error;
    if (!kestravon::host::write_png(icon, argv[1], error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
