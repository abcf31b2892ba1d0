// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::joystick_setup() {}
}  // namespace kestravon::game
