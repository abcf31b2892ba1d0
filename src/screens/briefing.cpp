// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::briefing_and_level_choice() { closing_pages(); }
}  // namespace kestravon::game
