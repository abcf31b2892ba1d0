#pragma once
// Rules that several routines of the game share, each named once.
#include <cstdint>

namespace kestravon::game {

// The game keeps its integers as signed 16-bit values.
using Int = std::int16_t;

// flight_mode: the kind of the current level.
constexpr Int space_mode = 1;
constexpr Int planet_mode = -1;

// The play viewport: everything drawn during flight is clipped to it, and
// the cursor stays within it.
struct PlayArea {
    int left, top, right, bottom;
};
constexpr PlayArea play_area{25, 25, 285, 175};

// detonator_timer while no detonator has been released on this level.
constexpr Int no_detonator = -999;

// The enemy object slots are 1..slot_count (index 0 unused): ships in
// first_object_slot..4, the missile in the last slot.
constexpr int slot_count = 5;
constexpr int missile_slot = slot_count;

// The fuel of a full tank: every level starts with it, and more overflows.
constexpr Int full_tank = 200;

}  // namespace kestravon::game
