// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::draw_title_frame() {}
void Game::show_credits() {}
void Game::play_title_tune() {}
}  // namespace kestravon::game
