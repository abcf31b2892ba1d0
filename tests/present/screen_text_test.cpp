// Text on both screens: glyph cells, the cursor and its pending wrap, line
// ends and scrolling, the room check, text colours and attributes.
#include <gtest/gtest.h>

#include <string>

#include "present/font.h"
#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::GraphicsScreenTest;
using kestravon::testing::text_at;

using GraphicsText = GraphicsScreenTest;

// The tests print on the graphics screen, 40 columns wide, and on the text screen, 80 wide, and
// follow the cursor from call to call. Its central state is the pending wrap: a character in the
// last column leaves the cursor one column past the edge, and the next text or line end decides
// where it goes. Graphics results are read back from glyph pixels, text results from cells with a
// character and an attribute. Both screens scroll rows 1 to 24 and leave row 25 in place.
TEST_F(GraphicsText, CharacterOverwritesItsWholeCellAndIgnoresTheViewport) {
    screen.fill_box(0, 0, 319, 199, 5);
    screen.set_viewport(25, 25, 285, 175);
    screen.set_text_colour(14);
    screen.locate_text(1, 2);
    screen.print_text("A", false);
    const auto& glyph = font_8x8['A'];
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Bit 7 of a glyph row is its leftmost pixel, hence the shift by 7 - x.
            const bool ink = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
            // Pixels without ink become 0 and do not keep the colour 5 beneath, so the whole cell
            // is replaced.
            ASSERT_EQ(screen.pixel(8 + x, y), ink ? 14 : 0) << x << "," << y;
        }
    }
    EXPECT_EQ(screen.pixel(7, 0), 5);
    EXPECT_EQ(screen.pixel(16, 0), 5);
    EXPECT_EQ(text_at(screen, 1, 2, 1), "A");
}

TEST_F(GraphicsText, FullLineLeavesAPendingWrapThatALineEndTakesOnce) {
    screen.locate_text(5, 1);
    screen.print_text(std::string(40, 'x'), false);
    EXPECT_EQ(screen.cursor_row(), 5);
    // Column 41 marks the pending wrap. The text_cursor functions report where the next character
    // would go instead, here row 6, column 1.
    EXPECT_EQ(screen.cursor_column(), 41);
    EXPECT_EQ(screen.text_cursor_row(), 6);
    EXPECT_EQ(screen.text_cursor_column(), 1);
    screen.print_text("", true);
    // The line end uses up the pending wrap. Taking both would end on row 7.
    EXPECT_EQ(screen.cursor_row(), 6);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_EQ(text_at(screen, 5, 1, 40), std::string(40, 'x'));
}

struct RoomCase {
    const char* what;
    int column;
    int length;
    int first_row, first_column;  // where the text's first character went
    int end_row, end_column;      // the cursor afterwards
};

TEST_F(GraphicsText, TextThatDoesNotFitStartsOnTheNextLine) {
    // From column 35 six characters fill columns 35 to 40, while seven move to the next row as a
    // whole and end at column 8. A text of 50 fits no row, so from column 1 it starts in place and
    // wraps: 40 characters, then 10, which leaves the cursor at column 11.
    const RoomCase cases[] = {
        {"fits exactly", 35, 6, 3, 35, 3, 41},
        {"one too long", 35, 7, 4, 1, 4, 8},
        {"longer than a line from column 1", 1, 50, 3, 1, 4, 11},
        {"after a pending wrap", 40, 2, 4, 1, 4, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        screen.enter_graphics_mode();
        screen.locate_text(3, c.column);
        if (c.column == 40) screen.print_text("-", false);  // leaves the wrap pending
        screen.print_text(std::string(static_cast<std::size_t>(c.length), 'W'), false);
        EXPECT_EQ(text_at(screen, c.first_row, c.first_column, 1), "W");
        // The cell to the left must still be blank, so the W found is the first character and not
        // a later one.
        if (c.first_column > 1) {
            EXPECT_EQ(text_at(screen, c.first_row, c.first_column - 1, 1), " ");
        }
        EXPECT_EQ(screen.cursor_row(), c.end_row);
        EXPECT_EQ(screen.cursor_column(), c.end_column);
    }
}

struct LineEndCase {
    int row;
    int column;
    int next_row;      // text_cursor_row before the line end
    int row_after;     // the cursor after it
    bool scrolls;
};

TEST_F(GraphicsText, LineEndsScrollFromRowsTwentyFourAndTwentyFive) {
    // From row 23 with a wrap pending, the line end only takes the wrap to row 24, so nothing
    // scrolls. From rows 24 and 25 it scrolls once and ends on row 24, with or without a pending
    // wrap.
    const LineEndCase cases[] = {
        {1, 1, 1, 2, false},  {23, 1, 23, 24, false}, {24, 1, 24, 24, true},
        {25, 1, 25, 24, true}, {23, 41, 24, 24, false}, {24, 41, 24, 24, true}, {25, 41, 24, 24, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " column " + std::to_string(c.column));
        screen.enter_graphics_mode();
        // B on row 2 is the scroll marker: one scroll brings it to row 1, where no case writes.
        screen.locate_text(2, 1);
        screen.print_text("B", false);
        screen.locate_text(25, 1);
        screen.print_text("Z", false);
        // Column 41 cannot be asked for on this screen, so the cursor goes to column 40 and the
        // character printed next makes the wrap pending.
        screen.locate_text(c.row, c.column == 41 ? 40 : c.column);
        if (c.column == 41) screen.print_text("-", false);
        EXPECT_EQ(screen.text_cursor_row(), c.next_row);
        screen.print_text("", true);
        EXPECT_EQ(screen.cursor_row(), c.row_after);
        EXPECT_EQ(screen.cursor_column(), 1);
        EXPECT_EQ(text_at(screen, 1, 1, 1), c.scrolls ? "B" : " ");
        EXPECT_EQ(text_at(screen, 25, 1, 1), "Z");  // row 25 is never scrolled
    }
}

TEST_F(GraphicsText, ScrollMovesPixelRowsEightTo191WhateverTheViewport) {
    screen.fill_box(0, 0, 319, 199, 3);
    // The two marker points are set before the viewport because both lie outside it and would be
    // left out afterwards.
    screen.set_point(0, 8, 9);
    screen.set_point(319, 191, 10);
    screen.set_viewport(25, 25, 285, 175);
    screen.locate_text(24, 1);
    screen.print_text("", true);
    EXPECT_EQ(screen.pixel(0, 0), 9);
    EXPECT_EQ(screen.pixel(319, 183), 10);
    // Text row 24 covers pixel rows 184 to 191, which come in blank. Row 25, from 192 on, keeps
    // its colour.
    for (int y = 184; y <= 191; ++y) EXPECT_EQ(screen.pixel(160, y), 0) << y;
    for (int y = 192; y <= 199; ++y) EXPECT_EQ(screen.pixel(160, y), 3) << y;
}

TEST_F(GraphicsText, TextColourSetsInkAndBackgroundRemapsAttributeZero) {
    screen.set_text_colour(4, 1);
    EXPECT_EQ(screen.text_colour(), 4);
    EXPECT_EQ(screen.palette()[0], 1);
    EXPECT_EQ(screen.pen_colour(), 15);  // the pen keeps its colour
    // A background of -1 leaves the palette entry as it was.
    screen.set_text_colour(6, -1);
    EXPECT_EQ(screen.palette()[0], 1);
}

TEST_F(GraphicsText, LocateKeepsWhatIsNotGiven) {
    screen.locate_text(7, 9);
    screen.locate_text(std::nullopt, 3);
    EXPECT_EQ(screen.cursor_row(), 7);
    EXPECT_EQ(screen.cursor_column(), 3);
    screen.locate_text(12);
    EXPECT_EQ(screen.cursor_row(), 12);
    EXPECT_EQ(screen.cursor_column(), 3);
    // The third argument alone changes visibility, and the cursor keeps its place.
    screen.locate_text(std::nullopt, std::nullopt, 0);
    EXPECT_FALSE(screen.cursor_visible());
    EXPECT_EQ(screen.cursor_row(), 12);
    screen.locate_text(std::nullopt, std::nullopt, 1);
    EXPECT_TRUE(screen.cursor_visible());
}

class TextScreen : public ::testing::Test {
protected:
    MachineTime time;
    // The screen is built on the clock, so time must stay declared before it; members are
    // constructed in the order of declaration.
    Screen screen{time};
};

TEST_F(TextScreen, ProgramStartsOnABlankTextScreen) {
    EXPECT_EQ(screen.mode(), DisplayMode::text);
    EXPECT_EQ(screen.text_width(), 80);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_TRUE(screen.cursor_visible());
    for (const TextCell& cell : screen.cells()) {
        ASSERT_EQ(cell.character, ' ');
        ASSERT_EQ(cell.attribute, 0x07);
    }
}

struct AttributeCase {
    int foreground;
    std::optional<int> background;
    int attribute;
};

TEST_F(TextScreen, ColoursBecomeTheCellAttribute) {
    // The low four bits come from the foreground, bits 4 to 6 from the background modulo 8, and a
    // foreground of 16 or more sets bit 7. For 30 on 9 that is 80 + 10 + 0E = 9E in hex. The last
    // case gives no background and keeps 7 from the case before it, so the order of the cases
    // matters.
    const AttributeCase cases[] = {
        {7, 0, 0x07}, {14, 1, 0x1E}, {30, 9, 0x9E}, {16, 7, 0xF0}, {31, 15, 0xFF}, {2, std::nullopt, 0x72},
    };
    for (const auto& c : cases) {
        screen.set_text_colour(c.foreground, c.background, 3);
        screen.locate_text(1, 1);
        screen.print_text("q", false);
        EXPECT_EQ(screen.cell(1, 1).attribute, c.attribute) << "foreground " << c.foreground;
        EXPECT_EQ(screen.cell(1, 1).character, 'q');
    }
}

TEST_F(TextScreen, ClearAndScrollBlankInTheCurrentAttribute) {
    screen.locate_text(25, 1);
    screen.print_text("bottom", false);
    screen.locate_text(2, 80);
    screen.print_text("a", false);
    screen.print_text("b", false);  // after the pending wrap: row 3
    EXPECT_EQ(text_at(screen, 2, 80, 1), "a");
    EXPECT_EQ(text_at(screen, 3, 1, 1), "b");
    screen.set_text_colour(1, 4);
    screen.locate_text(24, 1);
    screen.print_text("", true);
    EXPECT_EQ(text_at(screen, 2, 1, 1), "b");
    // The row that the scroll brings in is blanked with 0x41, foreground 1 on background 4. Row 23
    // is the old row 24 moved up, so it still has 0x07.
    EXPECT_EQ(screen.cell(24, 80).attribute, 0x41);
    EXPECT_EQ(screen.cell(23, 80).attribute, 0x07);
    EXPECT_EQ(text_at(screen, 25, 1, 6), "bottom");

    screen.clear_screen();
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
    for (const TextCell& cell : screen.cells()) {
        ASSERT_EQ(cell.character, ' ');
        ASSERT_EQ(cell.attribute, 0x41);
    }
}

TEST_F(TextScreen, ModeSwitchesStartEachScreenAfresh) {
    screen.set_text_colour(12, 2);
    screen.print_text("hello", false);
    screen.enter_graphics_mode();
    EXPECT_EQ(screen.text_width(), 40);
    screen.print_text("graphics", false);
    screen.enter_text_mode();
    EXPECT_EQ(screen.text_width(), 80);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
    // The switch back must give a blank text screen, without the "hello" written before.
    EXPECT_EQ(screen.cell(1, 1).character, ' ');
    screen.print_text("x", false);
    // Colours 12 and 2 are gone as well; left in force they would have given 0x2C.
    EXPECT_EQ(screen.cell(1, 1).attribute, 0x07);
}

}  // namespace
}  // namespace kestravon::present
