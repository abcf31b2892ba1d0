#pragma once
// What the player keeps when the program ends by itself: the last text screen
// printed on standard output, as a console would have kept it, and, when the
// program ended right after writing it, the screen kept in the window until
// the player has read it.
#include <string>

#include "host/sdl/display/window.h"
#include "present/screen.h"

namespace kestravon::host::sdl {

// The text screen's rows in UTF-8 (code page 437 shown as the characters it
// stands for), each ending in a line feed, trailing blanks trimmed and
// trailing empty rows dropped. Empty on the graphics screen.
std::string console_text(const present::Screen& screen);

// Prints the final screen's rows on standard output; when the screen shows
// text written a moment before the end (at machine time now), keeps showing
// it until a key, a button, closing the window, a stop request or the window
// destroyed from outside.
void keep_final_screen(Window& window, const present::Screen& screen, present::Nanoseconds now);

}  // namespace kestravon::host::sdl
