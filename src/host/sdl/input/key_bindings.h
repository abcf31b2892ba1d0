#pragma once
// Which keys the window keeps for itself: the joystick stand-in (steering and
// the two fire buttons) and the host keys. Players may bind other keys in the
// settings file; the keys the game reads (letters, digits, Space, Enter, Esc,
// Backspace, Tab, and Ctrl, Left Shift and Left Alt, used to type them) can
// never be taken from it.
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::host::sdl {

// centre: keys of the stand-in that steer nowhere (keypad 5), kept from the game.
enum class KeyAction { up, down, left, right, centre, fire1, fire2, fullscreen, pause, mute, screenshot, menu };
constexpr int key_action_count = 12;

// The action's name in the settings file ("up", "fire1", "screenshot").
std::string_view key_action_name(KeyAction action);

struct KeyBindings {
    std::array<std::vector<SDL_Scancode>, key_action_count> keys;
    const std::vector<SDL_Scancode>& of(KeyAction action) const { return keys[static_cast<int>(action)]; }
    std::vector<SDL_Scancode>& of(KeyAction action) { return keys[static_cast<int>(action)]; }
};

// Arrow keys and the numeric keypad (its diagonals steer on both axes),
// Right Shift, Insert, keypad 0 and Right Alt, Delete, keypad "."; F11,
// Pause or F9, F10, F12, F1.
KeyBindings default_key_bindings();

// A list of SDL key names separated by commas ("Up, Keypad 8"); empty with the
// reason in error for an unknown name or a key the game reads.
std::optional<std::vector<SDL_Scancode>> parse_key_list(std::string_view text, std::string& error);
std::string key_list_text(const std::vector<SDL_Scancode>& keys);
// Why a key cannot be bound ("'Q' is a key the game reads"); empty when it can.
std::optional<std::string> key_refusal(SDL_Scancode key);

// The first clash: a key bound to two actions (other than two directions of
// different axes, as the keypad's diagonals are). Empty when there is none.
struct Clash {
    std::string message;
    std::string_view first, second;  // the two actions or roles
};
std::optional<Clash> key_clash(const KeyBindings& bindings);

// The action a key is bound to first (a diagonal key: up or down).
std::optional<KeyAction> bound_action(const KeyBindings& bindings, SDL_Scancode key);

}  // namespace kestravon::host::sdl
