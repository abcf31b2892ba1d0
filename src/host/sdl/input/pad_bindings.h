#pragma once
// What a gamepad's buttons do. The left stick and the d-pad are the stick;
// two roles are the fire buttons; the others type the key the game waits for
// at that moment, so that a pad alone plays the whole game:
//
//   role (default button)   in play   Y/N questions   level question   first closing page
//   enter (Start)           Enter     Y               1                Space
//   esc (Back)              Esc       N               Esc
//   x (X)                   x                         3
//   e (Y)                   e                         5
//   level7 (left shoulder)                            7
//   level9 (right shoulder)                           9
//
// The moment follows the places the game reports (its waypoints).
#include <SDL.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/input/key_bindings.h"
#include "present/input.h"

namespace kestravon::host::sdl {

enum class PadRole { fire1, fire2, enter, esc, x, e, level7, level9 };
constexpr int pad_role_count = 8;
std::string_view pad_role_name(PadRole role);

// A controller button (SDL_GameControllerButton), or a trigger pulled past
// the middle; triggers can only fire.
constexpr int pad_left_trigger = SDL_CONTROLLER_BUTTON_MAX;
constexpr int pad_right_trigger = SDL_CONTROLLER_BUTTON_MAX + 1;

struct PadBindings {
    std::array<std::vector<int>, pad_role_count> inputs;
    const std::vector<int>& of(PadRole role) const { return inputs[static_cast<std::size_t>(role)]; }
    std::vector<int>& of(PadRole role) { return inputs[static_cast<std::size_t>(role)]; }
};

// fire1: A and the right trigger; fire2: B and the left trigger; then as in
// the table above.
PadBindings default_pad_bindings();

// A list of SDL button names separated by commas ("a, righttrigger"); empty
// with the reason in error for an unknown name, or a trigger given to a role
// that types a key.
std::optional<std::vector<int>> parse_pad_list(PadRole role, std::string_view text, std::string& error);
std::string pad_list_text(const std::vector<int>& inputs);
// Why the input cannot be bound to the role (a trigger to a role that types
// a key); empty when it can.
std::optional<std::string> pad_refusal(PadRole role, int input);
// A button bound to two roles; empty when there is none.
std::optional<Clash> pad_clash(const PadBindings& bindings);

enum class PadMoment { play, question, level_choice, first_closing_page };
// The moment after the game reported the waypoint.
PadMoment pad_moment_after(std::string_view waypoint);
// The keystroke a button bound to the role types at the moment, if any.
std::optional<present::Keystroke> pad_keystroke(PadRole role, PadMoment moment);
// The roles the button is bound to.
std::vector<PadRole> pad_roles(const PadBindings& bindings, int input);

}  // namespace kestravon::host::sdl
