#include "host/sdl/input/stick.h"

#include <cstdlib>

namespace kestravon::host::sdl {

namespace {

// About 30% of the travel: a stick at rest or drifting stays centred, a
// diagonal push (about 70% per axis) still counts on both axes.
constexpr int dead_zone = 10000;

}  // namespace

int direction_reading(int direction) {
    if (direction < 0) return 0;
    if (direction > 0) return 255;
    return stick_centre;
}

int axis_reading(int raw, bool analog) {
    if (raw < -32768) raw = -32768;
    if (raw > 32767) raw = 32767;
    if (analog) return (raw + 32768) * 255 / 65535;
    if (raw <= -dead_zone) return direction_reading(-1);
    if (raw >= dead_zone) return direction_reading(1);
    return stick_centre;
}

void merge(StickReading& into, const StickReading& source) {
    if (std::abs(source.x - stick_centre) > std::abs(into.x - stick_centre)) into.x = source.x;
    if (std::abs(source.y - stick_centre) > std::abs(into.y - stick_centre)) into.y = source.y;
    into.button1 = into.button1 || source.button1;
    into.button2 = into.button2 || source.button2;
}

}  // namespace kestravon::host::sdl
