#pragma once
// Checks parts of the machine's screen against ASCII art.
//
//   EXPECT_TRUE(pixels_match(screen, 10, 20, {"0F00",
//                                             "0FF0"}));
//
// One character per pixel, starting at (x, y) and going right and down: a hex
// digit (0-9, A-F or a-f) is the attribute expected there, "." a pixel that
// does not matter. On a mismatch the message lists the expected and actual
// rows with the differing cells marked "^".
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "present/screen.h"

namespace kestravon::testing {

::testing::AssertionResult pixels_match(const present::Screen& screen, int x, int y,
                                        std::initializer_list<std::string_view> rows);
// The same for art the test builds itself.
::testing::AssertionResult pixels_match(const present::Screen& screen, int x, int y,
                                        const std::vector<std::string>& rows);

// The characters in `length` text cells from (row, column), both from 1. On
// the text screen these are the cells' characters; on the graphics screen the
// 8x8 glyph each cell shows, read back from its pixels (any attribute other
// than 0 is ink): a blank for an empty cell, "?" where no glyph fits.
std::string text_at(const present::Screen& screen, int row, int column, int length);

// A screen of its own on its own clock, switched to the graphics screen.
class GraphicsScreenTest : public ::testing::Test {
protected:
    GraphicsScreenTest() { screen.enter_graphics_mode(); }

    present::MachineTime time;
    present::Screen screen{time};
};

}  // namespace kestravon::testing
