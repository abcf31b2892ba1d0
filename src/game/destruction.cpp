// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::explosion_bursts(int, int, int) {}
Entry Game::planet_destruction() { return Entry::destruction_result; }
}  // namespace kestravon::game
