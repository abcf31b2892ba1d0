#pragma once
// Tells whether the machine's screen would look different from the picture
// shown last, so an unchanged screen costs no picture and no upload.
#include <array>
#include <cstdint>

#include "present/screen.h"

namespace kestravon::host::sdl {

class ScreenWatch {
public:
    // True when the screen (in the given blink phases) differs from the last
    // time this answered true; remembers it.
    bool changed(const present::Screen& screen, bool blink_on, bool cursor_on);
    // Forgets the last screen, so the next call answers true.
    void forget() { known_ = false; }

private:
    bool known_ = false;
    present::DisplayMode mode_ = present::DisplayMode::text;
    std::array<std::uint8_t, 16> palette_{};
    std::array<std::uint8_t, present::Screen::width * present::Screen::height> pixels_{};
    std::array<present::TextCell, present::Screen::text_columns_max * present::Screen::text_rows> cells_{};
    int cursor_ = 0;  // row, column, visibility and phase in one number
    bool blink_on_ = false;
};

}  // namespace kestravon::host::sdl
