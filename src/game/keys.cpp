// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::act_on_key() { return Entry::flight_frame; }
Entry Game::fuel_overflow() { return Entry::ship_lost; }
}  // namespace kestravon::game
