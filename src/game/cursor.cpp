// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::draw_cursor() {}
void Game::erase_cursor() {}
void Game::stick_moved_test() {}
void Game::move_cursor() {}
}  // namespace kestravon::game
