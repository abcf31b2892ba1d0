#pragma once
// The colour of text on the graphics screen's 8x8 text cells.
#include "present/screen.h"

namespace kestravon::testing {

// Whether the cells show some ink and all of it is in the colour.
inline bool cells_in_colour(const present::Screen& screen, int row, int column, int length, int colour) {
    bool ink_seen = false;
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
        for (int x = 8 * (column - 1); x < 8 * (column - 1 + length); ++x) {
            const int ink = screen.pixel(x, y);
            if (ink != 0 && ink != colour) return false;
            ink_seen = ink_seen || ink != 0;
        }
    }
    return ink_seen;
}

}  // namespace kestravon::testing
