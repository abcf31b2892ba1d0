// The icon at each size: the whole drawing inside its square, and the ship one
// unbroken shape (a small icon drawn with thin lines falls apart into dots).
#include "game/icon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "game/game.h"
#include "present/machine.h"

namespace kestravon::game {
namespace {

using present::Screen;

// The pixels are stored row by row, so the pixel at (x, y) of the square has index y * size + x;
// pieces_of takes indices apart on that basis.
struct Drawn {
    int size;
    IconCorner corner;
    std::vector<int> pixels;  // size x size colours
};

Drawn draw(int size) {
    // A new machine for each size keeps the previous icon off the screen, so a stray pixel belongs
    // to this drawing.
    present::Machine machine;
    Game game(machine);
    game.build_enemy_shapes();
    Drawn drawn{size, draw_icon(machine.screen, game, size), {}};
    for (int y = 0; y < Screen::height; ++y) {
        for (int x = 0; x < Screen::width; ++x) {
            const int colour = machine.screen.pixel(x, y);
            const bool inside = x >= drawn.corner.x && x < drawn.corner.x + size && y >= drawn.corner.y &&
                                y < drawn.corner.y + size;
            if (colour != 0 && !inside) ADD_FAILURE() << size << ": colour " << colour << " at " << x << "," << y
                                                      << " outside the square";
        }
    }
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) drawn.pixels.push_back(machine.screen.pixel(drawn.corner.x + x, drawn.corner.y + y));
    }
    return drawn;
}

// The pieces (touching at sides or corners) of the pixels of one colour.
int pieces_of(const Drawn& drawn, int colour, int& width) {
    std::vector<bool> seen(drawn.pixels.size());
    // left and right start as an empty range, so the first pixel found sets both.
    int pieces = 0, left = drawn.size, right = -1;
    for (int start = 0; start < static_cast<int>(drawn.pixels.size()); ++start) {
        if (drawn.pixels[start] != colour || seen[start]) continue;
        ++pieces;
        std::vector<int> open{start};
        // Marked when put on the list, not when taken off, so no pixel is listed twice.
        seen[start] = true;
        while (!open.empty()) {
            const int at = open.back();
            open.pop_back();
            const int x = at % drawn.size, y = at / drawn.size;
            left = std::min(left, x);
            right = std::max(right, x);
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Checked before the index is formed: at a size of 16, x = -1 in row 1 would
                    // give 15, the far end of row 0, and join pieces across the edge.
                    if (nx < 0 || ny < 0 || nx >= drawn.size || ny >= drawn.size) continue;
                    const int next = ny * drawn.size + nx;
                    if (drawn.pixels[next] == colour && !seen[next]) {
                        seen[next] = true;
                        open.push_back(next);
                    }
                }
            }
        }
    }
    // Spans all pieces of the colour together, so it is the ship's own width only when there is
    // one piece.
    width = right - left + 1;
    return pieces;
}

TEST(Icon, EachSizeShowsTheShipWholeInsideItsSquare) {
    for (const int size : icon_sizes) {
        const Drawn drawn = draw(size);
        // The ship is the colour with the most pixels.
        std::map<int, int> counts;
        for (const int colour : drawn.pixels) {
            if (colour != 0) ++counts[colour];
        }
        // With no coloured pixel max_element would return the end of the map, which must not be
        // dereferenced.
        ASSERT_FALSE(counts.empty()) << size;
        const int ship = std::max_element(counts.begin(), counts.end(), [](auto a, auto b) {
                             return a.second < b.second;
                         })->first;
        int width = 0;
        EXPECT_EQ(pieces_of(drawn, ship, width), 1) << size << " px: the ship falls apart";
        // Three quarters of the square in whole numbers: at a size of 16, a ship 12 wide passes
        // with 48 against 48, and 11 fails with 44.
        EXPECT_GE(width * 4, size * 3) << size << " px: the ship is " << width << " px wide";
    }
}

}  // namespace
}  // namespace kestravon::game
