#pragma once
// The game's icon, drawn with its own shapes: the enemy ship at a large
// scale, the enemy missile above it and a few stars, in a 48x48 square of the
// graphics screen. The desktop file's icon and the window's icon.
#include "game/game.h"
#include "present/screen.h"

namespace kestravon::game {

constexpr int icon_size = 48;

struct IconCorner {
    int x = 0, y = 0;
};

// Draws the icon on the graphics screen (the game's enemy shapes must be
// built) and returns the top-left corner of its square.
IconCorner draw_icon(present::Screen& screen, const Game& game);

}  // namespace kestravon::game
