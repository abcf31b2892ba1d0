#pragma once
// The keyboard as a PC keyboard: which keys the window keeps for itself,
// which ones stand in for the joystick, and the keystroke every other key
// gives the machine.
#include <SDL.h>

#include <optional>

#include "host/sdl/input/key_bindings.h"
#include "host/sdl/input/stick.h"
#include "present/input.h"

namespace kestravon::host::sdl {

enum class HostKey { none, fullscreen, pause, mute, screenshot, menu };

// The keys bound to the host keys (by default F11, Pause or F9, F10, F12, F1),
// and Left Alt+Enter for fullscreen. (Right Alt is a fire button by default,
// so Right Alt+Enter is Enter.)
HostKey host_key(const SDL_Keysym& key, const KeyBindings& bindings);

// The joystick stand-in: by default the arrow keys and the numeric keypad
// (with or without NumLock) steer; Right Shift, Insert and keypad 0 are
// button 1; Right Alt, Delete and keypad "." are button 2. These keys never
// reach the game.
bool is_stand_in_key(SDL_Scancode scancode, const KeyBindings& bindings);
StickReading stand_in_reading(const Uint8* keyboard_state, const KeyBindings& bindings);

// The keystroke a key press gives by itself: letters with their case (Shift
// or Caps Lock), Ctrl+letter as 1..26, Space, Enter 13, Esc 27, Backspace 8,
// Tab 9, and the keys without a character as code 0 plus their PC scan code.
// Empty for keys whose character arrives as text (digits, punctuation) and
// for keys that give nothing.
std::optional<present::Keystroke> keystroke_for(const SDL_Keysym& key);

// The keystroke of one character of typed text: printable ASCII only.
std::optional<present::Keystroke> text_keystroke(char c);

}  // namespace kestravon::host::sdl
