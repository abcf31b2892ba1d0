/*
 * Turns gamepad inputs into roles and roles into keystrokes, and converts the bindings from and to
 * text. A pressed input goes through pad_roles to the roles it has, and pad_keystroke picks the
 * key for a role from the current PadMoment, which pad_moment_after derives from a waypoint's
 * name. parse_pad_list checks one role's list entry by entry with pad_refusal, while pad_clash
 * compares the roles with each other, so a list that parses can still clash.
 */
#include "host/sdl/input/pad_bindings.h"

#include <algorithm>

#include "host/run/user_words.h"
#include "host/sdl/name_list.h"

namespace kestravon::host::sdl {

namespace {

// Indexed by PadRole here and in pad_clash, so the order has to follow the enum.
constexpr std::array<std::string_view, pad_role_count> role_names{"fire1", "fire2", "enter",  "esc",
                                                                  "x",     "e",     "level7", "level9"};

bool fires(PadRole role) { return role == PadRole::fire1 || role == PadRole::fire2; }

std::string input_name(int input) {
    // The triggers are numbered from SDL_CONTROLLER_BUTTON_MAX up, outside SDL's buttons, so they
    // are handled before the cast.
    if (input == pad_left_trigger) return "lefttrigger";
    if (input == pad_right_trigger) return "righttrigger";
    const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input));
    // SDL gives null for a number it has no name for, and a std::string must not be built from
    // null.
    return name != nullptr ? name : "?";
}

present::Keystroke typed(int character) { return present::Keystroke{static_cast<std::uint8_t>(character), 0}; }

}  // namespace

std::string_view pad_role_name(PadRole role) { return role_names[static_cast<std::size_t>(role)]; }

PadBindings default_pad_bindings() {
    PadBindings b;
    b.of(PadRole::fire1) = {SDL_CONTROLLER_BUTTON_A, pad_right_trigger};
    b.of(PadRole::fire2) = {SDL_CONTROLLER_BUTTON_B, pad_left_trigger};
    b.of(PadRole::enter) = {SDL_CONTROLLER_BUTTON_START};
    b.of(PadRole::esc) = {SDL_CONTROLLER_BUTTON_BACK};
    b.of(PadRole::x) = {SDL_CONTROLLER_BUTTON_X};
    b.of(PadRole::e) = {SDL_CONTROLLER_BUTTON_Y};
    b.of(PadRole::level7) = {SDL_CONTROLLER_BUTTON_LEFTSHOULDER};
    b.of(PadRole::level9) = {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER};
    return b;
}

std::optional<std::vector<int>> parse_pad_list(PadRole role, std::string_view text, std::string& error) {
    std::vector<int> inputs;
    for (const std::string& name : split_names(text)) {
        int input = SDL_GameControllerGetButtonFromString(name.c_str());
        // To SDL the triggers are axes, so the button lookup above reports them as invalid. Both
        // names are put right before that result is tested.
        if (name == "lefttrigger") input = pad_left_trigger;
        if (name == "righttrigger") input = pad_right_trigger;
        if (input == SDL_CONTROLLER_BUTTON_INVALID) {
            error = "unknown gamepad button " + quoted_word(name);
            return std::nullopt;
        }
        // The first bad entry ends the parse, and the entries accepted before it are dropped with
        // it.
        if (auto refusal = pad_refusal(role, input)) {
            error = *refusal;
            return std::nullopt;
        }
        // A repeated name is ignored and the first place kept: "a, b, a" gives A, B.
        if (std::find(inputs.begin(), inputs.end(), input) == inputs.end()) inputs.push_back(input);
    }
    return inputs;
}

std::optional<std::string> pad_refusal(PadRole role, int input) {
    // One comparison covers both triggers because the right one is numbered directly after the
    // left.
    if (input >= pad_left_trigger && !fires(role)) {
        return "a trigger can only fire, not type a key ('" + input_name(input) + "')";
    }
    return std::nullopt;
}

std::string pad_list_text(const std::vector<int>& inputs) {
    std::vector<std::string> names;
    for (const int input : inputs) names.push_back(input_name(input));
    return joined_names(names);
}

std::optional<Clash> pad_clash(const PadBindings& bindings) {
    for (std::size_t a = 0; a < bindings.inputs.size(); ++a) {
        // Starting after a compares each pair of roles once and no role with itself, so a button
        // listed twice within one role is no clash.
        for (std::size_t b = a + 1; b < bindings.inputs.size(); ++b) {
            for (const int input : bindings.inputs[a]) {
                const auto& other = bindings.inputs[b];
                if (std::find(other.begin(), other.end(), input) != other.end()) {
                    return Clash{"gamepad button '" + input_name(input) + "' is bound to both " +
                                     std::string(role_names[a]) + " and " + std::string(role_names[b]),
                                 role_names[a], role_names[b]};
                }
            }
        }
    }
    return std::nullopt;
}

PadMoment pad_moment_after(std::string_view waypoint) {
    if (waypoint == "joystick_question" || waypoint == "redo_question") return PadMoment::question;
    if (waypoint == "level_question") return PadMoment::level_choice;
    if (waypoint == "closing_page_1") return PadMoment::first_closing_page;
    // A waypoint without a case above means play, so the next such report ends a question's key
    // meanings.
    return PadMoment::play;
}

// The fire roles have no case in the four moments and so type nothing. A role without a key at the
// moment leaves the switch and gives empty: x types 'x' in play and '3' at the level question, but
// nothing at a Y/N question.
std::optional<present::Keystroke> pad_keystroke(PadRole role, PadMoment moment) {
    switch (moment) {
        case PadMoment::play:
            if (role == PadRole::enter) return typed(13);
            if (role == PadRole::esc) return typed(27);
            if (role == PadRole::x) return typed('x');
            if (role == PadRole::e) return typed('e');
            break;
        case PadMoment::question:
            if (role == PadRole::enter) return typed('y');
            if (role == PadRole::esc) return typed('n');
            break;
        case PadMoment::level_choice:
            if (role == PadRole::enter) return typed('1');
            if (role == PadRole::x) return typed('3');
            if (role == PadRole::e) return typed('5');
            if (role == PadRole::level7) return typed('7');
            if (role == PadRole::level9) return typed('9');
            if (role == PadRole::esc) return typed(27);
            break;
        case PadMoment::first_closing_page:
            if (role == PadRole::enter) return typed(' ');
            break;
    }
    return std::nullopt;
}

// The list is in role order, empty for an unbound input, and holds several roles if the bindings
// share the input.
std::vector<PadRole> pad_roles(const PadBindings& bindings, int input) {
    std::vector<PadRole> roles;
    for (int r = 0; r < pad_role_count; ++r) {
        const auto& inputs = bindings.inputs[static_cast<std::size_t>(r)];
        if (std::find(inputs.begin(), inputs.end(), input) != inputs.end()) roles.push_back(static_cast<PadRole>(r));
    }
    return roles;
}

}  // namespace kestravon::host::sdl
