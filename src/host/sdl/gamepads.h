#pragma once
// Game controllers and plain joysticks, plugged in and out at any time. Each
// one's left stick and d-pad stand in for stick A, its face buttons or
// triggers for the two fire buttons; Start, Back, X and Y give the game's
// keys Enter, Esc, "x" and "e".
#include <SDL.h>

#include <map>
#include <optional>

#include "host/sdl/stick.h"
#include "present/input.h"

namespace kestravon::host::sdl {

class Gamepads {
public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Hot-plugging, and the keystroke of a button that stands for a key.
    std::optional<present::Keystroke> handle(const SDL_Event& event);

    // All attached devices merged into one reading.
    StickReading reading(bool analog) const;

    // Suspended (while the game is paused) SDL neither polls the devices nor
    // reports them, so waiting for events takes no CPU. On resuming, devices
    // plugged in or out meanwhile are picked up.
    void suspend(bool suspended);

private:
    struct Device {
        SDL_GameController* controller = nullptr;  // a known controller
        SDL_Joystick* joystick = nullptr;          // else a plain joystick
    };

    void rescan();
    void open(int device_index);
    void close(SDL_JoystickID id);

    bool available_ = false;
    std::map<SDL_JoystickID, Device> devices_;
};

// The key a controller button stands for, if any.
std::optional<present::Keystroke> controller_button_keystroke(Uint8 button);

}  // namespace kestravon::host::sdl
