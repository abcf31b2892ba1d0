#pragma once
// The first-run hint: while the start-up questions and the stick's
// calibration are on screen, a few words on how to answer them from the
// keyboard or a gamepad. The host follows the game's waypoints; the hint goes
// for good once the calibration ends (the game leaves the text screen or
// reports anything else).
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl/input/key_bindings.h"
#include "host/sdl/input/pad_bindings.h"

namespace kestravon::host::sdl {

class FirstRunHint {
public:
    void reached(std::string_view waypoint);
    // The screen in use: leaving the text screen ends the start-up.
    void screen(bool text);
    // The program ended (the refusal, a quit): nothing more to hint at.
    void end() { stage_ = Stage::over; }
    bool over() const { return stage_ == Stage::over; }

    // The hint's lines as things stand (none outside the start-up), in the
    // pad's words when one is connected.
    std::vector<std::string> lines(bool pad, const KeyBindings& keys, const PadBindings& buttons) const;

private:
    enum class Stage { waiting, question, calibration, redo, over };
    Stage stage_ = Stage::waiting;
    int step_ = 0;  // of the calibration: up-left, down-right, centre
};

// Words wrapped into lines of at most `columns` characters (a longer word
// stands alone on its line).
std::vector<std::string> wrapped(const std::string& text, std::size_t columns);

}  // namespace kestravon::host::sdl
