// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::end_of_frame() { return Entry::flight_frame; }
}  // namespace kestravon::game
