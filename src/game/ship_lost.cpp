// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::ship_lost() { return Entry::game_over_fade; }
Entry Game::game_over_fade() { return Entry::game_start; }
}  // namespace kestravon::game
