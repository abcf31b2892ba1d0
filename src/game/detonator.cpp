// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::release_detonator() {}
Entry Game::leave_planet() { return Entry::level_completed; }
}  // namespace kestravon::game
