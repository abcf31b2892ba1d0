#pragma once
// Screens made of centred lines on the graphics screen's text grid (the
// credits, the briefing).
#include <optional>
#include <span>
#include <string_view>

#include "game/game.h"

namespace kestravon::game {

struct CentredLine {
    int row;
    std::optional<int> colour;  // absent: the colour in force stays
    std::string_view text;
};

// Prints each line centred on its row through Game::print_centred.
void print_centred_lines(Game& game, present::Screen& screen, std::span<const CentredLine> lines);

}  // namespace kestravon::game
