/*
 * Turns the game's reported waypoints into a few words of help on the start-up questions. reached
 * and screen move a small state machine, and lines builds the text for its present stage from the
 * key or pad bindings passed in, so a changed binding shows at the next call. Once the stage is
 * over, nothing here leaves it. wrapped is separate and breaks a text into lines of a given width.
 */
#include "host/sdl/input/first_run_hint.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace kestravon::host::sdl {

namespace {

// "Right Shift (or Insert)": the first two keys bound to the action.
std::string keys_text(const KeyBindings& keys, KeyAction action) {
    // The first key listed gets the main place and the second goes in brackets; further ones are
    // left out, so the order in the bindings decides what the player reads.
    const auto& bound = keys.of(action);
    if (bound.empty()) return "(no key)";
    std::string text = SDL_GetScancodeName(bound[0]);
    if (bound.size() > 1) text += " (or " + std::string(SDL_GetScancodeName(bound[1])) + ")";
    return text;
}

std::string key_name(const KeyBindings& keys, KeyAction action) {
    const auto& bound = keys.of(action);
    return bound.empty() ? "(no key)" : SDL_GetScancodeName(bound[0]);
}

bool arrows(const KeyBindings& keys) {
    const auto first = [&keys](KeyAction action, SDL_Scancode key) {
        return !keys.of(action).empty() && keys.of(action)[0] == key;
    };
    // Only the first key of each direction is looked at. If one of the four differs, the hint
    // names all four keys instead of saying "arrows".
    return first(KeyAction::up, SDL_SCANCODE_UP) && first(KeyAction::down, SDL_SCANCODE_DOWN) &&
           first(KeyAction::left, SDL_SCANCODE_LEFT) && first(KeyAction::right, SDL_SCANCODE_RIGHT);
}

// "Start", "A", "Right Shoulder": SDL's button names as a player reads them.
std::string button_name(const PadBindings& buttons, PadRole role) {
    // Takes the first bound input that is a real button with a name. A role bound to triggers
    // alone ends up as "(no button)".
    for (const int input : buttons.of(role)) {
        if (input >= SDL_CONTROLLER_BUTTON_MAX) continue;  // a trigger: named by the first button
        const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input));
        if (name == nullptr) continue;
        std::string text = name;
        if (text.size() == 1) return {static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))};
        text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
        for (std::size_t i = 1; i < text.size(); ++i) {
            // "leftshoulder" reads as "Left Shoulder"
            for (const std::string_view word : {"shoulder", "stick"}) {
                // For "leftshoulder" the match comes at i = 4: the space goes in there, the S at 5
                // becomes a capital, and i moves on 8 to 12, the end of the word, so the same word
                // is not matched again.
                if (text.compare(i, word.size(), word) == 0) {
                    text.insert(i, " ");
                    text[i + 1] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
                    i += word.size();
                    break;
                }
            }
        }
        return text;
    }
    return "(no button)";
}

}  // namespace

void FirstRunHint::reached(std::string_view waypoint) {
    // Over is final: later waypoints, even a second joystick question, do not bring the hint back.
    if (stage_ == Stage::over) return;
    if (waypoint == "joystick_question") {
        stage_ = Stage::question;
    } else if (waypoint == "calibration_step") {
        // The same waypoint is reported for each calibration step, so the steps are counted here:
        // 0 on coming from another stage, then 1, then 2, where it stays. Coming back from the
        // redo question starts at 0 again.
        step_ = stage_ == Stage::calibration ? std::min(step_ + 1, 2) : 0;
        stage_ = Stage::calibration;
    } else if (waypoint == "redo_question") {
        stage_ = Stage::redo;
    } else {
        // Any waypoint not named above ends the hint, also when it arrives before the first
        // question.
        stage_ = Stage::over;
    }
}

void FirstRunHint::screen(bool text) {
    // A graphics screen shown before the first question leaves the hint waiting; after that it
    // ends the hint.
    if (!text && stage_ != Stage::waiting) stage_ = Stage::over;
}

std::vector<std::string> FirstRunHint::lines(bool pad, const KeyBindings& keys, const PadBindings& buttons) const {
    const std::string fire = pad ? button_name(buttons, PadRole::fire1) : key_name(keys, KeyAction::fire1);
    // On the keyboard the answers are the letter keys themselves; on a pad they are the buttons
    // that have the enter and esc roles.
    const std::string yes = pad ? button_name(buttons, PadRole::enter) : "Y";
    const std::string no = pad ? button_name(buttons, PadRole::esc) : "N";
    switch (stage_) {
        case Stage::waiting:
        case Stage::over: return {};
        case Stage::question:
            if (pad) {
                return {"Your gamepad is your joystick: the left stick or d-pad steers, " + fire +
                        " fires. Answer Y with " + yes + "."};
            }
            // With the default keys this reads "arrows steer, Right Shift (or Insert) fires".
            return {"The keyboard is your joystick: " +
                    (arrows(keys) ? std::string("arrows steer")
                                  : key_name(keys, KeyAction::up) + ", " + key_name(keys, KeyAction::down) + ", " +
                                        key_name(keys, KeyAction::left) + " and " + key_name(keys, KeyAction::right) +
                                        " steer") +
                    ", " + keys_text(keys, KeyAction::fire1) + " fires. Answer Y."};
        case Stage::calibration: {
            if (pad) {
                static constexpr std::string_view pushes[3] = {"Push the left stick up and left",
                                                               "Push the left stick down and right",
                                                               "Let go of the left stick"};
                // reached keeps step_ within 0 to 2, which makes it a valid index here.
                return {std::string(pushes[step_]) + ", then press " + fire + "."};
            }
            if (step_ == 2) return {"Let go of the keys that steer, then press " + fire + "."};
            // Step 2 has returned above, so this tells step 0 from step 1. With the default keys
            // step 0 reads "Hold Up and Left down, then press Right Shift."
            const bool first = step_ == 0;
            return {"Hold " + key_name(keys, first ? KeyAction::up : KeyAction::down) + " and " +
                    key_name(keys, first ? KeyAction::left : KeyAction::right) + " down, then press " + fire + "."};
        }
        case Stage::redo:
            if (pad) return {"Answer N with " + no + " to go on, or Y with " + yes + " to measure again."};
            return {"Answer N to go on, or Y to measure again."};
    }
    return {};
}

std::vector<std::string> wrapped(const std::string& text, std::size_t columns) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // Two spaces in a row, or one at the start, give an empty word; skipping it leaves single
        // spaces in the result.
        if (word.empty()) continue;
        // The 1 is the space before the word. With 10 columns, "Answer N" (8) and "to" would need
        // 11, so "to" starts a new line. An empty line takes a word of any length, so the loop
        // never pushes an empty line.
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace kestravon::host::sdl
