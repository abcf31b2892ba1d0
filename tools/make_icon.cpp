// make_icon: draws the desktop icon with the game's own graphics (game/icon.h)
// at one size and writes it as a PNG. SIZE is one of the drawn sizes (default
// 48), or 256: the 128 one with every pixel doubled, crisp as the game's own
// pixels (the screen it is drawn on is 200 pixels high).
//
//   make_icon OUT.png [SIZE]
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "game/game.h"
#include "game/icon.h"
#include "host/display/picture.h"
#include "present/machine.h"

namespace {

using kestravon::host::Picture;

constexpr int doubled_size = 256;

Picture drawn_icon(int size) {
    kestravon::present::Machine machine;
    kestravon::game::Game game(machine);
    game.build_enemy_shapes();
    const kestravon::game::IconCorner corner = kestravon::game::draw_icon(machine.screen, game, size);
    return kestravon::host::cropped(kestravon::host::make_picture(machine.screen), corner.x, corner.y, size);
}

Picture doubled(const Picture& picture) {
    Picture out;
    out.width = picture.width * 2;
    out.height = picture.height * 2;
    out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            out.pixels[static_cast<std::size_t>(y * out.width + x)] =
                picture.pixels[static_cast<std::size_t>((y / 2) * picture.width + x / 2)];
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    const auto& sizes = kestravon::game::icon_sizes;
    const int size = argc == 3 ? std::atoi(argv[2]) : kestravon::game::icon_size;
    const bool drawn = std::find(sizes.begin(), sizes.end(), size) != sizes.end();
    if ((argc != 2 && argc != 3) || (!drawn && size != doubled_size)) {
        std::cerr << "usage: make_icon OUT.png [SIZE]   (SIZE: 16, 24, 32, 48, 128 or 256)\n";
        return 2;
    }
    const Picture icon = drawn ? drawn_icon(size) : doubled(drawn_icon(doubled_size / 2));
    std::string error;
    if (!kestravon::host::write_png(icon, argv[1], error)) {
        std::cerr << "make_icon: " << error << "\n";
        return 1;
    }
    return 0;
}
