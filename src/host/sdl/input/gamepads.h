#pragma once
// Game controllers and plain joysticks, plugged in and out at any time. Each
// one's left stick and d-pad stand in for stick A; its buttons fire or type
// the key the game waits for (pad_bindings.h). A plain joystick's first two
// buttons fire.
#include <SDL.h>

#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "host/sdl/input/pad_bindings.h"
#include "host/sdl/input/stick.h"
#include "present/input.h"

namespace kestravon::host::sdl {

class Gamepads {
public:
    explicit Gamepads(PadBindings bindings);
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Hot-plugging, and the keystroke of a button that types a key.
    std::optional<present::Keystroke> handle(const SDL_Event& event);
    // The game reported a waypoint: what the buttons type from now on.
    void reached(std::string_view waypoint);

    // What the buttons do from now on (the menu changed them).
    void set_bindings(PadBindings bindings) { bindings_ = std::move(bindings); }
    bool connected() const { return !devices_.empty(); }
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

    PadBindings bindings_;
    PadMoment moment_ = PadMoment::play;
    bool available_ = false;
    std::map<SDL_JoystickID, Device> devices_;
};

}  // namespace kestravon::host::sdl
