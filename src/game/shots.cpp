// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::draw_shot() {}
void Game::check_shot_hit() {}
}  // namespace kestravon::game
