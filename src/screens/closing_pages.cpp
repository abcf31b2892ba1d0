// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::closing_pages() { machine.end_program(); }
}  // namespace kestravon::game
