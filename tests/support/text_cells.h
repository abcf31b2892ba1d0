#pragma once
// The colour of text on the graphics screen's 8x8 text cells.
#include "present/screen.h"

namespace kestravon::testing {

// What the pixels of `length` text cells from (row, column), both from 1,
// show: whether any is lit and whether every lit one is in the colour.
struct CellInk {
    bool seen = false;
    bool all_in_colour = true;
};

inline CellInk cell_ink(const present::Screen& screen, int row, int column, int length, int colour) {
    CellInk ink;
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
        for (int x = 8 * (column - 1); x < 8 * (column - 1 + length); ++x) {
            const int attribute = screen.pixel(x, y);
            ink.seen = ink.seen || attribute != 0;
            ink.all_in_colour = ink.all_in_colour && (attribute == 0 || attribute == colour);
        }
    }
    return ink;
}

// Whether the cells show some ink and all of it is in the colour.
inline bool cells_in_colour(const present::Screen& screen, int row, int column, int length, int colour) {
    const CellInk ink = cell_ink(screen, row, column, length, colour);
    return ink.seen && ink.all_in_colour;
}

// Whether whatever ink the cells show is in the colour; blank cells pass.
inline bool ink_in_colour(const present::Screen& screen, int row, int column, int length, int colour) {
    return cell_ink(screen, row, column, length, colour).all_in_colour;
}

}  // namespace kestravon::testing
