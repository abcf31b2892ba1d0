// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::approach_step() { return object_step(); }
}  // namespace kestravon::game
