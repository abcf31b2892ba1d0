/*
 * Compares the screen with copies taken when it last differed, and renews them on a difference.
 * Cells, cursor and blink count only in text mode, pixels only in the others.
 */
#include "host/sdl/screen_watch.h"

#include <algorithm>

namespace kestravon::host::sdl {

namespace {

bool same_cells(const present::TextCell& a, const present::TextCell& b) {
    return a.character == b.character && a.attribute == b.attribute;
}

}  // namespace

bool ScreenWatch::changed(const present::Screen& screen, bool blink_on, bool cursor_on) {
    const bool text = screen.mode() == present::DisplayMode::text;
    // The lowest bit is the phase: row 2, column 5 with the cursor on gives (256 + 5) * 2 + 1 =
    // 523.
    const int cursor = !text || !screen.cursor_visible()
                           ? 0
                           : (screen.cursor_row() * 128 + screen.cursor_column()) * 2 + (cursor_on ? 1 : 0);
    const bool same = known_ && screen.mode() == mode_ && screen.palette() == palette_ &&
                      (text ? std::equal(cells_.begin(), cells_.end(), screen.cells().begin(), same_cells) &&
                                  cursor == cursor_ && blink_on == blink_on_
                            : screen.pixels() == pixels_);
    if (same) return false;
    known_ = true;
    mode_ = screen.mode();
    palette_ = screen.palette();
    // The other mode's copy may go stale, but a mode switch itself counts as a difference and
    // renews it.
    if (text) {
        cells_ = screen.cells();
    } else {
        pixels_ = screen.pixels();
    }
    cursor_ = cursor;
    blink_on_ = blink_on;
    return true;
}

}  // namespace kestravon::host::sdl
