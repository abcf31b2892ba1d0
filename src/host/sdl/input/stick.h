#pragma once
// The stand-in for the analogue joystick: every source (keyboard, gamepads,
// joysticks, mouse buttons) gives a reading, and the readings are merged into
// the one stick A the machine reads.
namespace kestravon::host::sdl {

constexpr int stick_centre = 128;

// Axis readings 0..255 (right and down larger) and the two fire buttons.
struct StickReading {
    int x = stick_centre;
    int y = stick_centre;
    bool button1 = false;
    bool button2 = false;
};

// A direction -1, 0 or 1 as a switch-like reading 0, 128 or 255.
int direction_reading(int direction);

// A controller axis (-32768..32767): switch-like past the dead zone, so the
// game's calibration sees three clear positions; with analog, the raw value
// mapped linearly onto 0..255.
int axis_reading(int raw, bool analog);

// Merges a source into the combined reading: on each axis the reading
// farthest from the centre wins; a button is held if any source holds it.
void merge(StickReading& into, const StickReading& source);

}  // namespace kestravon::host::sdl
