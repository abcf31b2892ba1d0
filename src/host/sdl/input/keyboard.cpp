#include "host/sdl/input/keyboard.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kestravon::host::sdl {

namespace {

using present::Keystroke;

Keystroke character(int c) { return Keystroke{static_cast<std::uint8_t>(c), 0}; }
Keystroke scan_code(int code) { return Keystroke{0, static_cast<std::uint8_t>(code)}; }

// Keys without a character that reach the game, unless bound to the stick
// stand-in or a host key.
constexpr std::array<std::pair<SDL_Scancode, int>, 12> scan_codes{{
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_PAGEDOWN, 81},
}};

// The letter of a key, 0..25, from the layout's key code, or from the key's
// position when the layout has no Latin letter there.
int letter_of(const SDL_Keysym& key) {
    // The layout wins over the position: where a layout puts A on the key that is Q on a US
    // keyboard, the result is 0, not 16.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return key.sym - SDLK_a;
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return key.scancode - SDL_SCANCODE_A;
    return -1;
}

}  // namespace

HostKey host_key(const SDL_Keysym& key, const KeyBindings& bindings) {
    const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
    // Tested before the bindings, so this combination does not depend on what fullscreen is bound
    // to.
    if (enter && (key.mod & KMOD_LALT) != 0) return HostKey::fullscreen;
    const auto action = bound_action(bindings, key.scancode);
    if (!action) return HostKey::none;
    switch (*action) {
        case KeyAction::fullscreen: return HostKey::fullscreen;
        case KeyAction::pause: return HostKey::pause;
        case KeyAction::mute: return HostKey::mute;
        case KeyAction::screenshot: return HostKey::screenshot;
        case KeyAction::menu: return HostKey::menu;
        // Directions and fire buttons are bound too, but they are no business of the window.
        default: return HostKey::none;
    }
}

bool is_stand_in_key(SDL_Scancode scancode, const KeyBindings& bindings) {
    const auto action = bound_action(bindings, scancode);
    // Relies on the order of KeyAction: up to fire2 are 0 to 6, and the host actions start at 7. A
    // new action has to go on the right side of fire2.
    return action && static_cast<int>(*action) <= static_cast<int>(KeyAction::fire2);
}

StickReading stand_in_reading(const Uint8* state, const KeyBindings& bindings) {
    const auto held = [&](KeyAction action) {
        const auto& keys = bindings.of(action);
        return std::any_of(keys.begin(), keys.end(), [state](SDL_Scancode key) { return state[key] != 0; });
    };
    StickReading reading;
    // Opposite keys held together cancel out: 1 - 1 is 0, the centre 128. Right alone gives 1 and
    // so 255.
    reading.x = direction_reading(static_cast<int>(held(KeyAction::right)) - static_cast<int>(held(KeyAction::left)));
    reading.y = direction_reading(static_cast<int>(held(KeyAction::down)) - static_cast<int>(held(KeyAction::up)));
    reading.button1 = held(KeyAction::fire1);
    reading.button2 = held(KeyAction::fire2);
    return reading;
}

std::optional<Keystroke> keystroke_for(const SDL_Keysym& key) {
    if (const int letter = letter_of(key); letter >= 0) {
        // Ctrl is tested first, so Shift and Caps Lock make no difference to it: Ctrl+C is letter
        // 2 and gives 3.
        if ((key.mod & KMOD_CTRL) != 0) return character(letter + 1);
        // Shift and Caps Lock together cancel out and give a small letter.
        const bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
        return character((upper ? 'A' : 'a') + letter);
    }
    switch (key.scancode) {
        case SDL_SCANCODE_SPACE: return character(' ');
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return character(13);
        case SDL_SCANCODE_ESCAPE: return character(27);
        case SDL_SCANCODE_BACKSPACE: return character(8);
        case SDL_SCANCODE_TAB: return character(9);
        default: break;
    }
    for (const auto& [scancode, code] : scan_codes) {
        if (key.scancode == scancode) return scan_code(code);
    }
    return std::nullopt;
}

std::optional<Keystroke> text_keystroke(char c) {
    // Bytes of a multi-byte UTF-8 character fail here whether char is signed (below 32) or
    // unsigned (above 126).
    if (c < 32 || c > 126) return std::nullopt;
    return character(c);
}

}  // namespace kestravon::host::sdl
