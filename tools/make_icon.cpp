// make_icon: draws the 48x48 desktop icon with the game's own graphics
// (game/icon.h) and writes it as a PNG.
//
//   make_icon OUT.png
#include <iostream>
#include <string>

#include "game/game.h"
#include "game/icon.h"
#include "host/picture.h"
#include "present/machine.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUT.png\n";
        return 2;
    }
    kestravon::present::Machine machine;
    kestravon::game::Game game(machine);
    game.build_enemy_shapes();
    const kestravon::game::IconCorner corner = kestravon::game::draw_icon(machine.screen, game);
    const kestravon::host::Picture icon = kestravon::host::cropped(kestravon::host::make_picture(machine.screen),
                                                                   corner.x, corner.y, kestravon::game::icon_size);
    std::string error;
    if (!kestravon::host::write_png(icon, argv[1], error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
