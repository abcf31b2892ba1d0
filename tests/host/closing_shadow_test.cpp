// The contact box's drop shadow on the second closing page as pixels, at both
// glyph heights: the half and full blocks must draw exactly the shadow's
// shape, half a text row lower and one column to the right of the box.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "host/display/picture.h"
#include "present/error.h"
#include "present/font.h"
#include "support/game_fixture.h"
#include "support/scripted_input.h"

namespace kestravon::testing {
namespace {

constexpr std::uint32_t black = 0x000000, blue = 0x0000AA;
constexpr int glyph_width = 8;

class ClosingShadowTest : public GameFixture {
protected:
    ClosingShadowTest() {
        machine.set_observer(&actions);
        machine.screen.enter_graphics_mode();  // as the game leaves it
        actions.on("closing_page_2", [this] {
            cells = machine.screen.cells();
            picture = host::make_picture(machine.screen);
        });
        machine.input.push_key({' ', 0});
        machine.input.push_key({'\r', 0});
        try {
            game.closing_pages();
        } catch (const present::ProgramEnd&) {
        }
    }

    // The colour of pixel (x, y) within text cell (row, column), both from 1,
    // drawn with an 8-wide glyph table of any height.
    template <std::size_t height>
    std::uint32_t drawn(const std::array<std::array<std::uint8_t, height>, 256>& font, int row, int column, int x,
                        int y) const {
        const present::TextCell& cell =
            cells[static_cast<std::size_t>((row - 1) * present::Screen::text_columns_max + column - 1)];
        const bool lit = (font[cell.character][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
        const int colour = lit ? cell.attribute & 15 : (cell.attribute >> 4) & 7;
        const present::Rgb rgb = present::display_colours[static_cast<std::size_t>(colour)];
        return (static_cast<std::uint32_t>(rgb.r) << 16) | (static_cast<std::uint32_t>(rgb.g) << 8) | rgb.b;
    }

    WaypointActions actions;
    std::array<present::TextCell, present::Screen::text_columns_max * present::Screen::text_rows> cells{};
    host::Picture picture;
};

TEST_F(ClosingShadowTest, ShadowIsBlackHalfARowLowerAndOneColumnRight) {
    ASSERT_EQ(picture.width, 640);
    struct Case {
        const char* what;
        int height;
        std::function<std::uint32_t(int row, int column, int x, int y)> pixel;
    };
    const Case cases[] = {
        {"the window's picture, 8x16 glyphs", present::text_glyph_height,
         [this](int row, int column, int x, int y) {
             const int px = (column - 1) * glyph_width + x;
             const int py = (row - 1) * present::text_glyph_height + y;
             return picture.pixels[static_cast<std::size_t>(py * picture.width + px)];
         }},
        {"the 8x8 glyphs", 8,
         [this](int row, int column, int x, int y) { return drawn(present::font_8x8, row, column, x, y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int h = c.height;
        // In pixel rows of the whole screen: the shadow's right edge covers
        // column 35 from the middle of row 17 to the middle of row 23, its
        // bottom edge the upper half of row 23 from column 4 to 35.
        const auto in_shadow = [h](int row, int column, int y) {
            const int py = (row - 1) * h + y;
            const bool right_edge = column == 35 && py >= 16 * h + h / 2 && py < 22 * h + h / 2;
            const bool bottom_edge = row == 23 && y < h / 2 && column >= 4 && column <= 35;
            return right_edge || bottom_edge;
        };
        int wrong = 0;
        // Around the box: columns 35 and 36 of rows 16 to 24, and rows 23 and
        // 24 from column 1.
        for (int row = 16; row <= 24; ++row) {
            for (int column = row >= 23 ? 1 : 35; column <= 36; ++column) {
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < glyph_width; ++x) {
                        const std::uint32_t expected = in_shadow(row, column, y) ? black : blue;
                        if (c.pixel(row, column, x, y) != expected && wrong++ < 5) {
                            ADD_FAILURE() << "row " << row << " column " << column << " pixel " << x << "," << y
                                          << ": expected " << (expected == black ? "black" : "blue");
                        }
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
}  // namespace kestravon::testing
