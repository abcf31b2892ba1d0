/*
 * Keeps a map of the open devices by SDL instance id and turns them into stick readings and
 * keystrokes. SDL's events come in through handle, which opens and closes devices and looks up the
 * key for a pressed button; fire buttons and directions are instead polled from the open devices
 * whenever reading is called. What a button types depends on both the bindings and moment_, which
 * reached updates from the game's waypoints. rescan brings the map in line with what is plugged
 * in, at the start and after a suspension.
 */
#include "host/sdl/input/gamepads.h"

#include <utility>
#include <vector>

#include "host/sdl/surroundings.h"

namespace kestravon::host::sdl {

namespace {

// SDL's trigger axes go from 0 at rest to 32767, so a trigger counts as pressed from just under
// half way.
constexpr Sint16 trigger_threshold = 16000;

// The list mixes SDL button numbers with two codes of our own for the triggers, which SDL reports
// as axes. One input held is enough; an empty list is never held.
bool held(SDL_GameController* pad, const std::vector<int>& inputs) {
    for (const int input : inputs) {
        if (input == pad_left_trigger || input == pad_right_trigger) {
            const auto axis =
                input == pad_left_trigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
            if (SDL_GameControllerGetAxis(pad, axis) > trigger_threshold) return true;
        } else if (SDL_GameControllerGetButton(pad, static_cast<SDL_GameControllerButton>(input)) != 0) {
            return true;
        }
    }
    return false;
}

StickReading controller_reading(SDL_GameController* pad, const PadBindings& bindings, bool analog) {
    auto button = [pad](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(pad, b) != 0; };
    StickReading stick;
    stick.x = axis_reading(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX), analog);
    stick.y = axis_reading(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY), analog);
    stick.button1 = held(pad, bindings.of(PadRole::fire1));
    stick.button2 = held(pad, bindings.of(PadRole::fire2));
    StickReading dpad;
    // Right minus left gives 1, -1 or 0, and pressing both cancels out to 0. The same goes for
    // down minus up.
    dpad.x = direction_reading(static_cast<int>(button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) -
                               static_cast<int>(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)));
    dpad.y = direction_reading(static_cast<int>(button(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) -
                               static_cast<int>(button(SDL_CONTROLLER_BUTTON_DPAD_UP)));
    merge(stick, dpad);
    return stick;
}

// A joystick SDL does not know as a controller: axes 0 and 1, the first hat,
// buttons 0 and 1 as fire.
StickReading joystick_reading(SDL_Joystick* joystick, bool analog) {
    StickReading stick;
    // Each part is read only if the device has it, so one without two axes or a hat leaves those
    // values as StickReading starts them.
    if (SDL_JoystickNumAxes(joystick) >= 2) {
        stick.x = axis_reading(SDL_JoystickGetAxis(joystick, 0), analog);
        stick.y = axis_reading(SDL_JoystickGetAxis(joystick, 1), analog);
    }
    if (SDL_JoystickNumHats(joystick) >= 1) {
        const Uint8 hat = SDL_JoystickGetHat(joystick, 0);
        StickReading hat_reading;
        hat_reading.x = direction_reading(((hat & SDL_HAT_RIGHT) != 0) - ((hat & SDL_HAT_LEFT) != 0));
        hat_reading.y = direction_reading(((hat & SDL_HAT_DOWN) != 0) - ((hat & SDL_HAT_UP) != 0));
        merge(stick, hat_reading);
    }
    const int buttons = SDL_JoystickNumButtons(joystick);
    // With a single button, button 2 stays unpressed and is not asked for.
    stick.button1 = buttons >= 1 && SDL_JoystickGetButton(joystick, 0) != 0;
    stick.button2 = buttons >= 2 && SDL_JoystickGetButton(joystick, 1) != 0;
    return stick;
}

}  // namespace

Gamepads::Gamepads(PadBindings bindings)
    : bindings_(std::move(bindings)), available_(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
    // Devices plugged in before the start are opened here. If the subsystem did not start, the map
    // stays empty and reading returns a plain StickReading.
    if (available_) rescan();
    pad_moment_changed(bindings_, moment_);
}

// close erases its entry, which ends the loop. The devices have to be closed before the subsystem
// that owns them is shut down.
Gamepads::~Gamepads() {
    while (!devices_.empty()) close(devices_.begin()->first);
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::optional<present::Keystroke> Gamepads::handle(const SDL_Event& event) {
    switch (event.type) {
        // For an added device SDL's "which" is a device index, for a removed one an instance id;
        // open and close take them accordingly. A controller is announced both as a joystick and
        // as a controller, and the second event finds nothing left to do.
        case SDL_CONTROLLERDEVICEADDED: open(event.cdevice.which); break;
        case SDL_JOYDEVICEADDED: open(event.jdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: close(event.cdevice.which); break;
        case SDL_JOYDEVICEREMOVED: close(event.jdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
            for (const PadRole role : pad_roles(bindings_, event.cbutton.button)) {
                // A button may have several roles; the first that types a key at this moment wins.
                if (const auto key = pad_keystroke(role, moment_)) return key;
            }
            break;
        default: break;
    }
    return std::nullopt;
}

void Gamepads::reached(std::string_view waypoint) {
    const PadMoment moment = pad_moment_after(waypoint);
    if (moment != moment_) pad_moment_changed(bindings_, moment);
    moment_ = moment;
}

StickReading Gamepads::reading(bool analog) const {
    StickReading combined;
    for (const auto& [id, device] : devices_) {
        merge(combined, device.controller != nullptr ? controller_reading(device.controller, bindings_, analog)
                                                     : joystick_reading(device.joystick, analog));
    }
    return combined;
}

void Gamepads::suspend(bool suspended) {
    if (!available_) return;
    const int state = suspended ? SDL_IGNORE : SDL_ENABLE;
    SDL_GameControllerEventState(state);
    SDL_JoystickEventState(state);
    // Runs after events are switched back on. A device met both here and in an event is opened
    // once.
    if (!suspended) rescan();
}

void Gamepads::rescan() {
    // Ids are collected first because close erases from the map being walked.
    std::vector<SDL_JoystickID> gone;
    for (const auto& [id, device] : devices_) {
        const bool attached = device.controller != nullptr ? SDL_GameControllerGetAttached(device.controller)
                                                           : SDL_JoystickGetAttached(device.joystick);
        if (!attached) gone.push_back(id);
    }
    for (const SDL_JoystickID id : gone) close(id);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
}

void Gamepads::open(int device_index) {
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device_index);
    // The id is negative for an index no longer valid. SDL counts repeated opens of one device, so
    // opening a known one again would leave it open after the single close.
    if (id < 0 || devices_.count(id) != 0) return;
    Device device;
    if (SDL_IsGameController(device_index)) {
        device.controller = SDL_GameControllerOpen(device_index);
        if (device.controller == nullptr) return;
    } else {
        device.joystick = SDL_JoystickOpen(device_index);
        if (device.joystick == nullptr) return;
    }
    // Reached only with exactly one of the two handles set; reading and rescan rely on that to
    // choose between them.
    devices_.emplace(id, device);
}

// The id is taken by value: the destructor passes the key of the very entry erased here.
void Gamepads::close(SDL_JoystickID id) {
    const auto it = devices_.find(id);
    if (it == devices_.end()) return;
    if (it->second.controller != nullptr) SDL_GameControllerClose(it->second.controller);
    if (it->second.joystick != nullptr) SDL_JoystickClose(it->second.joystick);
    devices_.erase(it);
}

}  // namespace kestravon::host::sdl
