// The approach of the next enemy planet on a space level: a brown circle
// that grows on the left of the play area. At radius 56 the ships vanish and
// no new ones come; at radius 61 the level is complete.
#include "game/game.h"

namespace kestravon::game {

namespace {

constexpr int frames_per_growth = 10;
constexpr int arrival_radius = 56;
constexpr int completion_radius = 61;
constexpr int planet_colour = 6;

}  // namespace

Entry Game::approach_step() {
    if (on_planet()) return object_step();

    screen.draw_circle(160 - 2 * planet_radius, 100, planet_radius, 0);
    if (++approach_frame_count >= frames_per_growth) {
        approach_frame_count = 0;
        ++planet_radius;
    }
    screen.draw_circle(160 - 2 * planet_radius, 100, planet_radius, planet_colour);

    if (planet_radius == arrival_radius && approach_stage != 2) planet_reached();
    // The radius grows one at a time, so this is the first frame at 61.
    const bool complete = planet_radius == completion_radius || planet_radius == completion_radius + 1;
    if (complete && approach_stage == 2) {
        approach_stage = 1;
        trace_frame();  // the frame ends here, without its end-of-frame step
        return Entry::level_completed;
    }
    return object_step();
}

void Game::planet_reached() {
    approach_stage = 2;
    sound.play_tone(2000, 2);
    approach_state = 2;
    // The ships are gone at once; a missile in flight carries on.
    for (int slot = 1; slot < missile_slot; ++slot) object_size[slot] = 0;
    redraw_play_frame();
}

}  // namespace kestravon::game
