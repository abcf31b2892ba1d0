/*
 * Prints a list of lines, passing each text to Game::print_centred through game.message_text after
 * setting its colour and row.
 */
#include "screens/centred_lines.h"

namespace kestravon::game {

void print_centred_lines(Game& game, present::Screen& screen, std::span<const CentredLine> lines) {
    for (const CentredLine& line : lines) {
        if (line.colour) screen.set_text_colour(*line.colour);
        screen.locate_text(line.row, 1);
        game.message_text = line.text;
        game.print_centred();
    }
}

}  // namespace kestravon::game
