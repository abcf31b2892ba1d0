// STUB: replaced by the real implementation.
#include "game/game.h"

namespace kestravon::game {
Entry Game::flight_frame() { return Entry::exit; }
void Game::plot_star(int) {}
void Game::plot_mirrored_star(int) {}
void Game::relaunch_star(int) {}
void Game::draw_ground_marker(int) {}
void Game::trace_frame() {}
}  // namespace kestravon::game
