// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::destruction_result() { return level_completed(); }
Entry Game::level_completed() { return next_level_transition(); }
Entry Game::next_level_transition() { return Entry::level_entry; }
void Game::type_message() {}
void Game::wait_seconds() {}
void Game::short_delay() {}
}  // namespace kestravon::game
