/*
 * Holds the default keys for each action and the rules for changing them. Key lists travel as
 * text: parse_key_list reads names into scancodes and checks each with key_refusal, and
 * key_list_text writes them back. key_clash then looks across a whole set of bindings for a key
 * used twice, while bound_action finds the action for a key that was pressed. Errors come back as
 * text for the user, not as exceptions.
 */
#include "host/sdl/input/key_bindings.h"

#include <algorithm>

#include "host/run/user_words.h"
#include "host/sdl/name_list.h"

namespace kestravon::host::sdl {

namespace {

// Indexed by the KeyAction value, so the names must stay in the order of the enum.
constexpr std::array<std::string_view, key_action_count> action_names{
    "up", "down", "left", "right", "centre", "fire1", "fire2", "fullscreen", "pause", "mute", "screenshot", "menu"};

// Holds as long as the four directions come first in KeyAction, with right the last of them.
bool is_direction(KeyAction action) { return static_cast<int>(action) <= static_cast<int>(KeyAction::right); }
bool vertical(KeyAction action) { return action == KeyAction::up || action == KeyAction::down; }

// Keys the game reads or that are used to type them.
bool game_key(SDL_Scancode key) {
    // SDL numbers A to Z and then 1 to 9 and 0 without a gap, so 0 is the end of the range and one
    // test covers all 36 keys.
    if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_0) return true;  // letters and the top row's digits
    switch (key) {
        case SDL_SCANCODE_SPACE:
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE:
        case SDL_SCANCODE_TAB:
        case SDL_SCANCODE_LCTRL:
        case SDL_SCANCODE_RCTRL:
        // Right Shift and Right Alt are left out of this list: they are default fire keys, and
        // listing them would make key_refusal turn them down.
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_LALT:
        case SDL_SCANCODE_CAPSLOCK: return true;
        default: return false;
    }
}

}  // namespace

std::string_view key_action_name(KeyAction action) { return action_names[static_cast<std::size_t>(action)]; }

KeyBindings default_key_bindings() {
    KeyBindings b;
    // The keypad's corners stand in two lists each, so that one key steers diagonally: 7 is both
    // up and left.
    b.of(KeyAction::up) = {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_9};
    b.of(KeyAction::down) = {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_3};
    b.of(KeyAction::left) = {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_1};
    b.of(KeyAction::right) = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_3};
    b.of(KeyAction::centre) = {SDL_SCANCODE_KP_5};
    b.of(KeyAction::fire1) = {SDL_SCANCODE_RSHIFT, SDL_SCANCODE_INSERT, SDL_SCANCODE_KP_0};
    b.of(KeyAction::fire2) = {SDL_SCANCODE_RALT, SDL_SCANCODE_DELETE, SDL_SCANCODE_KP_PERIOD};
    b.of(KeyAction::fullscreen) = {SDL_SCANCODE_F11};
    b.of(KeyAction::pause) = {SDL_SCANCODE_PAUSE, SDL_SCANCODE_F9};
    b.of(KeyAction::mute) = {SDL_SCANCODE_F10};
    b.of(KeyAction::screenshot) = {SDL_SCANCODE_F12};
    b.of(KeyAction::menu) = {SDL_SCANCODE_F1};
    return b;
}

// All or nothing: the first bad name sets error and gives no list. On success error is left
// untouched.
std::optional<std::vector<SDL_Scancode>> parse_key_list(std::string_view text, std::string& error) {
    std::vector<SDL_Scancode> keys;
    for (const std::string& name : split_names(text)) {
        const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str());
        if (key == SDL_SCANCODE_UNKNOWN) {
            error = "unknown key " + quoted_word(name);
            return std::nullopt;
        }
        if (auto refusal = key_refusal(key)) {
            error = *refusal;
            return std::nullopt;
        }
        // A repeated key is dropped and the order kept, since the hint shows the first keys of the
        // list.
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

std::optional<std::string> key_refusal(SDL_Scancode key) {
    const std::string name = SDL_GetScancodeName(key);
    // Lists are kept as names, so a key without one could not be read back.
    if (name.empty()) return "that key has no name to keep it under";
    if (game_key(key)) return "'" + name + "' is a key the game reads";
    return std::nullopt;
}

std::string key_list_text(const std::vector<SDL_Scancode>& keys) {
    std::vector<std::string> names;
    for (const SDL_Scancode key : keys) names.emplace_back(SDL_GetScancodeName(key));
    return joined_names(names);
}

// Compares each pair of actions once and reports the first clash found, or nothing.
std::optional<Clash> key_clash(const KeyBindings& bindings) {
    for (int a = 0; a < key_action_count; ++a) {
        for (int b = a + 1; b < key_action_count; ++b) {
            const auto first = static_cast<KeyAction>(a), second = static_cast<KeyAction>(b);
            // One vertical and one horizontal direction may share a key, as up and left do with
            // keypad 7. Up and down may not, nor may a direction and any other action.
            if (is_direction(first) && is_direction(second) && vertical(first) != vertical(second)) continue;
            for (const SDL_Scancode key : bindings.keys[static_cast<std::size_t>(a)]) {
                const auto& other = bindings.keys[static_cast<std::size_t>(b)];
                if (std::find(other.begin(), other.end(), key) != other.end()) {
                    std::string message(1, '\'');
                    message.append(SDL_GetScancodeName(key)).append("' is bound to both ");
                    message.append(key_action_name(first)).append(" and ").append(key_action_name(second));
                    return Clash{message, key_action_name(first), key_action_name(second)};
                }
            }
        }
    }
    return std::nullopt;
}

// A key in two lists gives the action that comes first in KeyAction: with the defaults keypad 7
// gives up, not left. A caller that needs both directions has to look at the lists itself.
std::optional<KeyAction> bound_action(const KeyBindings& bindings, SDL_Scancode key) {
    for (int a = 0; a < key_action_count; ++a) {
        const auto& keys = bindings.keys[static_cast<std::size_t>(a)];
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return static_cast<KeyAction>(a);
    }
    return std::nullopt;
}

}  // namespace kestravon::host::sdl
