#pragma once
// The game's icon, drawn with its own shapes: the enemy ship, the enemy
// missile above it and a few stars, in a square of the graphics screen. The
// desktop's icons, the Windows program's icon and the window's icon.
//
// Each size is drawn for itself rather than shrunk from a large one: a small
// icon gets a bold ship and fewer details, so that its outline stays whole.
#include <array>

#include "game/game.h"
#include "present/screen.h"

namespace kestravon::game {

// The sizes drawn; the largest one that fits on the screen is 128.
constexpr std::array<int, 5> icon_sizes = {16, 24, 32, 48, 128};
// The size the window shows where the program carries no icon of its own.
constexpr int icon_size = 48;

struct IconCorner {
    int x = 0, y = 0;
};

// Draws the icon of one of icon_sizes on the graphics screen (the game's
// enemy shapes must be built) and returns the top-left corner of its square.
IconCorner draw_icon(present::Screen& screen, const Game& game, int size = icon_size);

}  // namespace kestravon::game
