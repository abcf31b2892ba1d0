#include "host/sdl/keyboard.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace kestravon::host::sdl {

namespace {

using present::Keystroke;

Keystroke character(int c) { return Keystroke{static_cast<std::uint8_t>(c), 0}; }
Keystroke scan_code(int code) { return Keystroke{0, static_cast<std::uint8_t>(code)}; }

// Keys without a character that reach the game. F9 to F12 are host keys; the
// arrows, Insert and Delete belong to the joystick stand-in.
constexpr std::array<std::pair<SDL_Scancode, int>, 12> scan_codes{{
    {SDL_SCANCODE_F1, 59}, {SDL_SCANCODE_F2, 60}, {SDL_SCANCODE_F3, 61}, {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63}, {SDL_SCANCODE_F6, 64}, {SDL_SCANCODE_F7, 65}, {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_HOME, 71}, {SDL_SCANCODE_PAGEUP, 73}, {SDL_SCANCODE_END, 79}, {SDL_SCANCODE_PAGEDOWN, 81},
}};

// The letter of a key, 0..25, from the layout's key code, or from the key's
// position when the layout has no Latin letter there.
int letter_of(const SDL_Keysym& key) {
    // SDL's key codes for a to z are consecutive, so the difference is the letter's number: c
    // gives 2.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return key.sym - SDLK_a;
    if (key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z) return key.scancode - SDL_SCANCODE_A;
    return -1;
}

// True as soon as one of the keys is down; the state array is indexed by scancode, not by key
// code.
bool held(const Uint8* state, std::initializer_list<SDL_Scancode> keys) {
    for (SDL_Scancode key : keys) {
        if (state[key] != 0) return true;
    }
    return false;
}

}  // namespace

HostKey host_key(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_F11: return HostKey::fullscreen;
        case SDL_SCANCODE_RETURN:
        // Only Left Alt counts here. Right Alt is fire button 2, so holding it to fire leaves
        // Enter an ordinary key.
        case SDL_SCANCODE_KP_ENTER: return (key.mod & KMOD_LALT) != 0 ? HostKey::fullscreen : HostKey::none;
        case SDL_SCANCODE_PAUSE:
        case SDL_SCANCODE_F9: return HostKey::pause;
        case SDL_SCANCODE_F10: return HostKey::mute;
        case SDL_SCANCODE_F12: return HostKey::screenshot;
        default: return HostKey::none;
    }
}

bool is_stand_in_key(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_KP_0:
        case SDL_SCANCODE_KP_1:
        case SDL_SCANCODE_KP_2:
        case SDL_SCANCODE_KP_3:
        case SDL_SCANCODE_KP_4:
        // The centre of the keypad steers nowhere and is absent from stand_in_reading, but it is
        // claimed along with its neighbours.
        case SDL_SCANCODE_KP_5:
        case SDL_SCANCODE_KP_6:
        case SDL_SCANCODE_KP_7:
        case SDL_SCANCODE_KP_8:
        case SDL_SCANCODE_KP_9:
        case SDL_SCANCODE_KP_PERIOD:
        case SDL_SCANCODE_RSHIFT:
        case SDL_SCANCODE_RALT:
        case SDL_SCANCODE_INSERT:
        case SDL_SCANCODE_DELETE: return true;
        default: return false;
    }
}

StickReading stand_in_reading(const Uint8* state) {
    // The keypad's corners stand in two lists each, which makes the diagonals: keypad 7 is in left
    // and up, so x and y both become 0.
    const bool left = held(state, {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_1});
    const bool right = held(state, {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_3});
    const bool up = held(state, {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_9});
    const bool down = held(state, {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_3});
    StickReading reading;
    // With both sides held the difference is 0 and the axis reads as centred. Down is the positive
    // side of y, as right is of x.
    reading.x = direction_reading(static_cast<int>(right) - static_cast<int>(left));
    reading.y = direction_reading(static_cast<int>(down) - static_cast<int>(up));
    reading.button1 = held(state, {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0});
    reading.button2 = held(state, {SDL_SCANCODE_RALT, SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD});
    return reading;
}

std::optional<Keystroke> keystroke_for(const SDL_Keysym& key) {
    // Letter 0 is A, so the test has to be >= 0; -1 is the answer for a key that is no letter.
    if (const int letter = letter_of(key); letter >= 0) {
        // Ctrl+A gives 1 and Ctrl+Z 26, whatever Shift and Caps Lock say.
        if ((key.mod & KMOD_CTRL) != 0) return character(letter + 1);
        const bool upper = ((key.mod & KMOD_SHIFT) != 0) != ((key.mod & KMOD_CAPS) != 0);
        // Shift+C without Caps Lock is 'A' + 2, which is 'C'; with Caps Lock on as well it is 'c'.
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
    // The character code stays 0 for these keys, and the second field alone tells them apart.
    for (const auto& [scancode, code] : scan_codes) {
        if (key.scancode == scancode) return scan_code(code);
    }
    // Digits and punctuation end here, since their characters depend on the layout and come
    // through text_keystroke.
    return std::nullopt;
}

std::optional<Keystroke> text_keystroke(char c) {
    if (c < 32 || c > 126) return std::nullopt;
    return character(c);
}

}  // namespace kestravon::host::sdl
