// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
void Game::build_enemy_shapes() {}
Entry Game::object_step() { return end_of_frame(); }
void Game::surface_spawn_x() {}
}  // namespace kestravon::game
