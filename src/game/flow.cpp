// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::program_start() { return Entry::game_start; }
Entry Game::game_start() { closing_pages(); }
Entry Game::level_entry() { return Entry::exit; }
void Game::title_line() {}
void Game::print_centred() {}
}  // namespace kestravon::game
