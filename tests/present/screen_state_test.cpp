// Modes, clearing, the viewport, the palette, argument limits and the cost
// each operation charges to the machine clock.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "present/costs.h"
#include "present/error.h"
#include "support/pixel_art.h"

namespace kestravon::present {
namespace {

using kestravon::testing::GraphicsScreenTest;
using kestravon::testing::text_at;

using ScreenState = GraphicsScreenTest;

// The tests put a graphics screen into a known, deliberately disturbed state, call one operation,
// and check what it resets, what it keeps and what it charges. Bad arguments must raise a
// ProgramError that leaves the pixels, palette and text colour as they were. Costs are read as
// differences on the clock that the screen shares with its fixture. The helper here compares raw
// attributes, so a palette change does not affect it.
bool all_pixels(const Screen& screen, int attribute) {
    for (const auto p : screen.pixels()) {
        if (p != attribute) return false;
    }
    return true;
}

TEST_F(ScreenState, EnteringGraphicsModeStartsAfresh) {
    // Each call up to the mode switch moves one piece of state off its default, so the checks
    // afterwards cannot pass just because nothing had changed.
    screen.fill_box(0, 0, 319, 199, 6);
    screen.set_palette(3, 9);
    screen.set_viewport(25, 25, 285, 175);
    screen.set_text_colour(4);
    screen.draw_line(1, 1, 7);
    screen.locate_text(9, 9);
    screen.enter_graphics_mode();
    EXPECT_TRUE(all_pixels(screen, 0));
    EXPECT_EQ(screen.palette()[3], 3);
    EXPECT_FALSE(screen.viewport().set);
    EXPECT_EQ(screen.viewport().x_max, 319);
    EXPECT_EQ(screen.text_colour(), 15);
    EXPECT_EQ(screen.pen_colour(), 15);
    EXPECT_EQ(screen.pen().x, 160);
    EXPECT_EQ(screen.pen().y, 100);
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
    EXPECT_EQ(screen.text_width(), 40);
}

TEST_F(ScreenState, ClearWithAViewportClearsOnlyItAndKeepsTheCursor) {
    screen.fill_box(0, 0, 319, 199, 5);
    screen.set_text_colour(3);
    screen.locate_text(10, 5);
    // The corners are sorted and belong to the viewport, so x = 25 and 285 are cleared while 24
    // and 286 keep colour 5.
    screen.set_viewport(285, 175, 25, 25);  // corners in any order
    screen.draw_line(30, 30, 90, 90, 8);
    screen.clear_screen();
    EXPECT_EQ(screen.pixel(24, 100), 5);
    EXPECT_EQ(screen.pixel(25, 25), 0);
    EXPECT_EQ(screen.pixel(285, 175), 0);
    EXPECT_EQ(screen.pixel(286, 100), 5);
    EXPECT_EQ(screen.pixel(100, 176), 5);
    // The pen is expected at the middle of the screen, not at the middle of this viewport, which
    // would be x = 155.
    EXPECT_EQ(screen.pen().x, 160);
    EXPECT_EQ(screen.pen().y, 100);
    EXPECT_EQ(screen.pen_colour(), 3);  // the text colour
    // The text lands at row 10, column 5, which shows that the clear did not home the cursor.
    screen.print_text("X", false);
    EXPECT_EQ(text_at(screen, 10, 5, 1), "X");
}

TEST_F(ScreenState, ClearWithoutAViewportClearsAllAndHomesTheCursor) {
    screen.fill_box(0, 0, 319, 199, 5);
    screen.locate_text(10, 5);
    screen.clear_screen();
    EXPECT_TRUE(all_pixels(screen, 0));
    EXPECT_EQ(screen.cursor_row(), 1);
    EXPECT_EQ(screen.cursor_column(), 1);
}

TEST_F(ScreenState, ViewportPlacesThePenAndClipsLaterDrawing) {
    screen.draw_line(10, 10, 7);
    screen.set_viewport(25, 25, 285, 175);
    EXPECT_TRUE(screen.viewport().set);
    EXPECT_EQ(screen.pen().x, 160);
    EXPECT_EQ(screen.pen().y, 100);
    // Setting the viewport moves the pen but keeps its colour, unlike a clear, which takes the
    // text colour.
    EXPECT_EQ(screen.pen_colour(), 7);
    screen.fill_box(0, 0, 319, 199, 2);
    EXPECT_EQ(screen.pixel(24, 24), 0);
    EXPECT_EQ(screen.pixel(25, 25), 2);
}

TEST_F(ScreenState, PaletteMapsAttributesToDisplayColours) {
    const auto changes = screen.palette_changes();
    screen.set_palette(0, 12);
    EXPECT_EQ(screen.palette()[0], 12);
    // colour_of looks the attribute up in the palette first, so attribute 0 now yields display
    // colour 12.
    const Rgb light_red = screen.colour_of(0);
    EXPECT_EQ(light_red.r, 0xFF);
    EXPECT_EQ(light_red.g, 0x55);
    EXPECT_EQ(light_red.b, 0x55);
    screen.set_palette(0, -1);
    EXPECT_EQ(screen.palette()[0], 12);
    screen.set_palette(0, 12);
    // Three calls count as one change: -1 leaves the entry alone, and setting 12 again alters
    // nothing.
    EXPECT_EQ(screen.palette_changes(), changes + 1);
    const Rgb brown = display_colours[6];
    EXPECT_EQ(brown.r, 0xAA);
    EXPECT_EQ(brown.g, 0x55);
    EXPECT_EQ(brown.b, 0x00);
}

struct LimitCase {
    const char* detail;  // expected in the message after the operation's name
    bool on_text_screen;
    std::function<void(Screen&)> call;
};

TEST(ScreenLimits, ArgumentsOutsideTheLimitsAreProgramErrors) {
    // Limits depend on the mode: the foreground may reach 15 in graphics but 31 on the text
    // screen, and columns end at 40 or 80. A NaN coordinate is expected to round to the lowest
    // int, which the range check then refuses.
    const LimitCase cases[] = {
        {"set_viewport: x2 = 320 is outside 0..319", false, [](Screen& s) { s.set_viewport(0, 0, 320, 199); }},
        {"set_viewport: y1 = -1 is outside 0..199", false, [](Screen& s) { s.set_viewport(0, -1, 10, 10); }},
        {"set_viewport: x1 = x2 = 5", false, [](Screen& s) { s.set_viewport(5, 0, 5, 100); }},
        {"set_viewport: y1 = y2 = 7", false, [](Screen& s) { s.set_viewport(0, 7, 100, 7); }},
        {"set_palette: attribute = 16", false, [](Screen& s) { s.set_palette(16, 0); }},
        {"set_palette: colour = 16", false, [](Screen& s) { s.set_palette(0, 16); }},
        {"set_palette: colour = -2", false, [](Screen& s) { s.set_palette(0, -2); }},
        {"draw_circle: radius = -1", false, [](Screen& s) { s.draw_circle(10, 10, -1, 1); }},
        {"draw_circle: radius = 32768", false, [](Screen& s) { s.draw_circle(10, 10, 32768, 1); }},
        {"draw_circle: colour = -2", false, [](Screen& s) { s.draw_circle(10, 10, 5, -2); }},
        {"draw_line: x2 = 40000", false, [](Screen& s) { s.draw_line(0, 0, 40000, 0, 1); }},
        {"set_point: y = -2147483648", false, [](Screen& s) { s.set_point(1, std::nanf(""), 1); }},
        {"fill_box: x1 = 1000000", false, [](Screen& s) { s.fill_box(1e6, 0, 1, 1, 1); }},
        {"set_text_colour: foreground = 16", false, [](Screen& s) { s.set_text_colour(16); }},
        {"set_text_colour: colour = 16", false, [](Screen& s) { s.set_text_colour(1, 16); }},
        {"set_text_colour: foreground = 32", true, [](Screen& s) { s.set_text_colour(32); }},
        {"set_text_colour: background = 16", true, [](Screen& s) { s.set_text_colour(1, 16); }},
        {"set_text_colour: border = 16", true, [](Screen& s) { s.set_text_colour(1, 0, 16); }},
        {"locate_text: row = 0", false, [](Screen& s) { s.locate_text(0); }},
        {"locate_text: row = 26", true, [](Screen& s) { s.locate_text(26); }},
        {"locate_text: column = 41", false, [](Screen& s) { s.locate_text(1, 41); }},
        {"locate_text: column = 81", true, [](Screen& s) { s.locate_text(1, 81); }},
        {"locate_text: cursor visibility = 2", true, [](Screen& s) { s.locate_text(1, 1, 2); }},
        {"print_formatted: needs at least one value", false, [](Screen& s) { s.print_formatted("###", {}); }},
        {"print_formatted: 2 values for 1 fields", false, [](Screen& s) { s.print_formatted("###", {1, 2}); }},
        {"print_formatted: 1 values for 0 fields", false, [](Screen& s) { s.print_formatted("abc", {1}); }},
        {"draw_line: needs the graphics screen", true, [](Screen& s) { s.draw_line(0, 0, 1, 1, 1); }},
        {"fill_box: needs the graphics screen", true, [](Screen& s) { s.fill_box(0, 0, 1, 1, 1); }},
        {"set_viewport: needs the graphics screen", true, [](Screen& s) { s.set_viewport(0, 0, 1, 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        MachineTime time;
        Screen screen(time);
        if (!c.on_text_screen) screen.enter_graphics_mode();
        // This copy is the yardstick for the checks after the call. In cases such as
        // set_text_colour(1, 16) the first argument is valid, so the operation must check every
        // argument before it applies one.
        const Screen before = screen;
        try {
            c.call(screen);
            // ADD_FAILURE records the failure without throwing, so the handler below does not
            // catch it and the state checks still run.
            ADD_FAILURE() << "no error";
        } catch (const ProgramError& e) {
            // rfind with position 0 can match only at the start, so this tests for a prefix and
            // leaves the rest of the message free.
            EXPECT_EQ(std::string(e.what()).rfind(c.detail, 0), 0U) << e.what();
        }
        EXPECT_EQ(screen.pixels(), before.pixels());
        EXPECT_EQ(screen.palette(), before.palette());
        EXPECT_EQ(screen.text_colour(), before.text_colour());
    }
}

struct CostCase {
    const char* what;
    std::function<void(Screen&)> call;
    Nanoseconds cost;
};

TEST_F(ScreenState, OperationsChargeTheirCostToTheClock) {
    // Only pixels actually set are charged: style 43690 sets bits 1, 0, 1, 0, 1 over five pixels
    // and so costs three, and a point off the viewport costs just the call. The fill is charged
    // after clipping, for 320 columns and not 401. The line end case makes two calls, which is why
    // it has two call costs.
    const CostCase cases[] = {
        {"line of 5 pixels", [](Screen& s) { s.draw_line(0, 0, 4, 1, 1); }, cost::draw_call + 5 * cost::pixel},
        {"dotted line sets 3 of 5", [](Screen& s) { s.draw_line(0, 0, 4, 0, 1, 43690); },
         cost::draw_call + 3 * cost::pixel},
        {"point off the viewport", [](Screen& s) { s.set_point(-1, 0, 1); }, cost::draw_call},
        {"whole-screen fill", [](Screen& s) { s.fill_box(0, 0, 400, 199, 1); }, cost::draw_call + 320 * 200 * cost::fill_pixel},
        {"three characters", [](Screen& s) { s.print_text("abc", false); }, cost::draw_call + 3 * cost::character},
        {"line end on row 24", [](Screen& s) { s.locate_text(24, 1); s.print_text("", true); },
         2 * cost::draw_call + cost::scroll},
        {"formatted number", [](Screen& s) { s.print_formatted("###", {5}); }, cost::draw_call + 3 * cost::character},
        {"clear", [](Screen& s) { s.clear_screen(); }, cost::clear},
        {"palette entry", [](Screen& s) { s.set_palette(1, 2); }, cost::palette},
        {"mode switch", [](Screen& s) { s.enter_text_mode(); }, cost::mode_switch},
    };
    for (const auto& c : cases) {
        // The start is read after the previous case's mode switch, so that charge is not counted
        // here.
        const Nanoseconds start = time.now();
        c.call(screen);
        EXPECT_EQ(time.now() - start, c.cost) << c.what;
        // Going back to a fresh graphics screen undoes scrolling, palette changes and the switch
        // to text mode before the next case.
        screen.enter_graphics_mode();
    }
}

}  // namespace
}  // namespace kestravon::present
