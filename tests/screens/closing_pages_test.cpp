// The closing pages on the 80-column text screen: their layout, their keys
// and the announcements of the second page.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "present/error.h"
#include "support/game_fixture.h"
#include "support/scripted_input.h"

namespace kestravon::testing {
namespace {

using present::Keystroke;
using present::TextCell;

constexpr Keystroke key(char c) { return {static_cast<std::uint8_t>(c), 0}; }
constexpr Keystroke enter = key('\r');
constexpr Keystroke space = key(' ');

// Attributes of the text screen: foreground, background, blink.
constexpr int on(int foreground, int background) { return foreground | background << 4; }
constexpr int blinking = 0x80;

using Page = std::array<TextCell, present::Screen::text_columns_max * present::Screen::text_rows>;

class ClosingPagesTest : public GameFixture {
protected:
    ClosingPagesTest() {
        machine.set_observer(&actions);
        machine.screen.enter_graphics_mode();  // as the game leaves it
    }

    void press(const std::vector<Keystroke>& keys) {
        for (const Keystroke k : keys) machine.input.push_key(k);
    }

    // Runs the closing pages to the end of the program; its exit status.
    int run() {
        try {
            game.closing_pages();
        } catch (const present::ProgramEnd& end) {
            return end.status;
        }
        ADD_FAILURE() << "closing_pages returned";
        return -1;
    }

    // Keeps what a page shows when it starts to wait.
    void keep_page(const char* waypoint, Page& page) {
        actions.on(waypoint, [this, &page] { page = machine.screen.cells(); });
    }

    static const TextCell& cell(const Page& page, int row, int column) {
        return page[static_cast<std::size_t>((row - 1) * present::Screen::text_columns_max + column - 1)];
    }
    static std::string text(const Page& page, int row, int column = 1, int length = 80) {
        std::string characters;
        for (int c = column; c < column + length; ++c) characters += static_cast<char>(cell(page, row, c).character);
        return characters;
    }
    static std::string trimmed(std::string line) {
        line.erase(line.find_last_not_of(' ') + 1);
        return line;
    }
    // Whether all the cells have the attribute.
    static bool attributes(const Page& page, int row, int column, int length, int attribute) {
        for (int c = column; c < column + length; ++c) {
            if (cell(page, row, c).attribute != attribute) return false;
        }
        return true;
    }
    // The rows of products in their three fields: name from column 3 (colour
    // 10), description right-aligned up to column 66 (15), display note in
    // parentheses in columns 69 to 78 (3), all on blue.
    static void expect_product_rows(const Page& page, int first, int last) {
        for (int row = first; row <= last; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(text(page, row, 1, 2), "  ");
            EXPECT_NE(text(page, row, 3, 1), " ");
            EXPECT_TRUE(attributes(page, row, 1, 26, on(10, 1)));
            EXPECT_NE(text(page, row, 66, 1), " ");
            EXPECT_EQ(text(page, row, 67, 2), "  ");
            EXPECT_TRUE(attributes(page, row, 27, 42, on(15, 1)));
            EXPECT_EQ(text(page, row, 69, 1), "(");
            EXPECT_EQ(text(page, row, 78, 3), ")  ");
            EXPECT_TRUE(attributes(page, row, 69, 12, on(3, 1)));
        }
    }

    WaypointActions actions;
    ScriptedInput script{machine};
};

TEST_F(ClosingPagesTest, FirstPageShowsItsParagraphsInTheirColoursAndWaitsForSpace) {
    Page page{};
    keep_page("closing_page_1", page);
    press({space, enter});
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(trimmed(text(page, 1)), "");
    for (int row = 2; row <= 8; ++row) {
        SCOPED_TRACE(row);
        const std::string line = trimmed(text(page, row));
        EXPECT_EQ(line.substr(0, 2), "  ");
        EXPECT_NE(line[2], ' ');
        EXPECT_LE(line.size(), 78U);
        EXPECT_TRUE(attributes(page, row, 1, 80, on(14, 1)));
    }
    EXPECT_EQ(text(page, 10), "  If you have any questions, comments, suggestions or problems,  feel  free to  ");
    EXPECT_EQ(text(page, 11), "  contact us at the address or telephone number shown on  the  next  page  and  ");
    EXPECT_EQ(text(page, 12, 1, 11), "  refer to ");
    EXPECT_EQ(trimmed(text(page, 12)).back(), '.');
    EXPECT_TRUE(attributes(page, 12, 1, static_cast<int>(trimmed(text(page, 12)).size()), on(11, 1)));
    EXPECT_EQ(trimmed(text(page, 14)), "  You are encouraged to give these and our other products to family,  friends,");
    EXPECT_EQ(trimmed(text(page, 17)), "  credits that are due on our programs.");
    EXPECT_TRUE(attributes(page, 16, 1, 78, on(12, 1)));
    EXPECT_EQ(trimmed(text(page, 19)), "                        Coming soon to a BBS near you...");
    EXPECT_TRUE(attributes(page, 19, 1, 56, on(13, 1)));
    expect_product_rows(page, 21, 23);
    EXPECT_EQ(text(page, 25, 22, 37), "Press  SPACE  to view the next page. ");
    EXPECT_TRUE(attributes(page, 25, 28, 7, on(0, 6)));
    EXPECT_TRUE(attributes(page, 25, 22, 6, on(11, 1)));
    EXPECT_TRUE(attributes(page, 25, 35, 24, on(11, 1)));
}

TEST_F(ClosingPagesTest, SecondPageShowsProductsContactBoxWithShadowAndCrewNote) {
    Page page{};
    keep_page("closing_page_2", page);
    press({space, enter});
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(trimmed(text(page, 3)), "                    Ask for other great programs, such as...");
    expect_product_rows(page, 5, 12);
    EXPECT_EQ(trimmed(text(page, 13)), "");
    EXPECT_EQ(trimmed(text(page, 15)), "");  // the announcements come only in the loop
    // The box: yellow on red, four centred lines and a blank one.
    for (int row = 17; row <= 22; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(attributes(page, row, 3, 32, on(14, 4)));
        const std::string line = text(page, row, 3, 32);
        const std::size_t left = line.find_first_not_of(' ');
        if (row == 17 || row == 22) {
            EXPECT_EQ(left, std::string::npos);
        } else {
            ASSERT_NE(left, std::string::npos);
            const std::size_t right = 31 - line.find_last_not_of(' ');
            EXPECT_LE(right - left + 1, 2U) << line;  // centred: the blanks differ by at most one
        }
    }
    // The shadow in black on blue: half a row lower, one column to the right.
    EXPECT_EQ(cell(page, 17, 35).character, 220);
    for (int row = 18; row <= 22; ++row) EXPECT_EQ(cell(page, row, 35).character, 219);
    EXPECT_EQ(text(page, 23, 3, 1), " ");
    for (int column = 4; column <= 35; ++column) EXPECT_EQ(cell(page, 23, column).character, 223);
    for (int row = 17; row <= 23; ++row) EXPECT_EQ(cell(page, row, 35).attribute, on(0, 1));
    EXPECT_TRUE(attributes(page, 23, 3, 33, on(0, 1)));
    // The crew note from column 40.
    const std::vector<std::string> note = {
        "The Vellmar Crew consists of about 11",   "highly intelligent programmers  who are",
        "trying their best to make  people  like", "you smile.  We  sincerely  hope you did",
        "enjoy this program, and we  are looking", "forward to hear from you.",
        "                             Thank you!"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(trimmed(text(page, 17 + i, 40, 41)), note[static_cast<std::size_t>(i)]);
        EXPECT_EQ(cell(page, 17 + i, 40).attribute, on(13, 1));
    }
    // The prompt and its blinking yellow blank; the cursor waits behind it.
    EXPECT_EQ(text(page, 25, 19, 42), "Press  ENTER  to exit back to the system. ");
    EXPECT_TRUE(attributes(page, 25, 25, 7, on(0, 6)));
    EXPECT_EQ(cell(page, 25, 60).attribute, blinking | on(14, 1));
    EXPECT_EQ(game.text_row, 25);
    EXPECT_EQ(game.text_column, 61);
}

TEST_F(ClosingPagesTest, OnlySpaceTurnsThePageAndAnEnterAlreadyWaitingEndsAtOnce) {
    // ENTER and other keys on the first page are ignored; the ENTER typed
    // after SPACE is waiting when the second page is complete.
    press({enter, key('x'), {0, 72}, key('\x1b'), space, enter});
    EXPECT_EQ(run(), 0);

    EXPECT_EQ(actions.reached, (std::vector<std::string>{"closing_page_1", "closing_page_2"}));
    EXPECT_EQ(game.announcement_timer, 5);  // ended before the first announcement
    EXPECT_EQ(machine.screen.mode(), present::DisplayMode::text);
    for (const TextCell& c : machine.screen.cells()) {
        ASSERT_EQ(c.character, ' ');
        ASSERT_EQ(c.attribute, on(7, 0));
    }
}

TEST_F(ClosingPagesTest, AnnouncementsFollowTheClockOnATwentyOneSecondCycle) {
    struct Shown {
        present::Nanoseconds time;
        std::string text;
        int colour;
    };
    std::vector<Shown> shown;
    present::Nanoseconds page_ready = 0;
    actions.on("closing_page_2", [&] {
        page_ready = machine.time.now();
        script.key_at(page_ready + 50 * present::ns_per_second, '\r');
    });
    script.watch([&](present::Nanoseconds now) {
        // Only between loop passes, when the cursor is back behind the prompt.
        if (page_ready == 0 || machine.screen.cursor_row() != 25 || machine.screen.cursor_column() != 61) return;
        std::string row;
        for (int column = 1; column <= 80; ++column) row += static_cast<char>(machine.screen.cell(15, column).character);
        if (row.find_first_not_of(' ') == std::string::npos || (!shown.empty() && shown.back().text == row)) return;
        const std::size_t first = row.find_first_not_of(' ');
        shown.push_back({now, row, machine.screen.cell(15, static_cast<int>(first) + 1).attribute & 0x0F});
    });
    press({space});
    EXPECT_EQ(run(), 0);

    // Four different announcements in turn, centred, brown and black alternately.
    ASSERT_GE(shown.size(), 9U);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].text, shown[i % 4].text);
        EXPECT_EQ(shown[i].colour, i % 2 == 0 ? 6 : 0);
        const std::size_t left = shown[i].text.find_first_not_of(' ');
        const std::size_t right = 79 - shown[i].text.find_last_not_of(' ');
        EXPECT_LE(left > right ? left - right : right - left, 1U);
    }
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NE(shown[i].text, shown[0].text);
    // The first at once (the saved clock text is empty), the next ones after
    // 5, 5, 6, 5, ... changes of the clock's seconds.
    EXPECT_LT(shown[0].time - page_ready, 20 * present::ns_per_ms);
    const std::vector<int> seconds_between = {5, 5, 6, 5};
    for (std::size_t i = 2; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        const present::Nanoseconds gap = shown[i].time - shown[i - 1].time;
        EXPECT_NEAR(static_cast<double>(gap) / present::ns_per_second, seconds_between[(i - 2) % 4], 0.01);
    }
    const double first_gap = static_cast<double>(shown[1].time - shown[0].time) / present::ns_per_second;
    EXPECT_GT(first_gap, 4.0);
    EXPECT_LE(first_gap, 5.01);
}

}  // namespace
}  // namespace kestravon::testing
