// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::build_digit_shapes(int, int) {}
void Game::draw_score_digits() {}
void Game::draw_timer_digits() {}
}  // namespace kestravon::game
