// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::title_logo() {}
void Game::curtain_wipe() {}
void Game::falling_double_sweep() {}
}  // namespace kestravon::game
