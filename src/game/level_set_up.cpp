// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::level_set_up() { return Entry::exit; }
void Game::redraw_play_frame() {}
void Game::launch_star(int) {}
}  // namespace kestravon::game
