// The flight frame: stars, fire, cursor steering and the frame reports.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

// Runs whole flight frames with a calibrated stick. The constructor sets the extremes and the
// centre that readings are compared with, then holds the stick at the centre, so the cursor rests
// unless a test moves the stick. Results are read from the game's fields, the screen pixels and
// the frame records.
class FlightFrameTest : public LevelFixture {
protected:
    FlightFrameTest() {
        game.stick_left_x = 10;
        game.stick_right_x = 240;
        game.stick_up_y = 12;
        game.stick_down_y = 230;
        game.stick_centre_x = 128;
        game.stick_centre_y = 120;
        hold_stick(128, 120);
    }

    // Axis 0 is horizontal and axis 1 vertical. A reading stays in force for the following frames
    // until it is set again.
    void hold_stick(int x, int y) {
        machine.input.set_axis(0, x);
        machine.input.set_axis(1, y);
    }

    // The edges of the play viewport count as inside.
    static bool in_play_area(int x, int y) { return x >= 25 && x <= 285 && y >= 25 && y <= 175; }
};

TEST_F(FlightFrameTest, FramesAreCountedFromOneAtEachLevel) {
    for (int i = 0; i < 3; ++i) ASSERT_EQ(game.flight_frame(), Entry::flight_frame);
    set_up_level(2);
    game.flight_frame();
    // Asserted before the records are indexed: entries 0 to 2 belong to the first level, entry 3
    // to level 2.
    ASSERT_EQ(observer.frames.size(), 4U);
    EXPECT_EQ(observer.frames[2].frame, 3);
    EXPECT_EQ(observer.frames[2].game.mode, 1);
    EXPECT_EQ(observer.frames[3].frame, 1);
    EXPECT_EQ(observer.frames[3].game.mode, -1);
}

TEST_F(FlightFrameTest, FramesKeepToTheFramePeriod) {
    game.flight_frame();
    // Timing starts after one frame has run, so the work of the first frame is not measured.
    const present::Nanoseconds first = machine.time.now();
    for (int i = 0; i < 30; ++i) game.flight_frame();
    // Quiet frames are paced by their deadlines: thirty of them to the second.
    const present::Nanoseconds period = machine.time.frame_period();
    EXPECT_GT(machine.time.now() - first, 29 * period);
    EXPECT_LT(machine.time.now() - first, 31 * period);
}

TEST_F(FlightFrameTest, SpaceStarsAreDrawnTwiceMirroredThroughTheCentre) {
    game.flight_frame();
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        // The mirror point is (320 - x, 200 - y), a half turn about (160, 100): a star at (200,
        // 70) has its twin at (120, 130).
        const int x = game.star_x[i], y = game.star_y[i];
        // Stars may stand up to 5 pixels outside the play area, as the bounds below allow, and
        // nothing is expected on the screen there.
        if (in_play_area(x, y)) {
            EXPECT_EQ(machine.screen.pixel(x, y), game.star_colour[i]);
        }
        if (in_play_area(320 - x, 200 - y)) {
            EXPECT_EQ(machine.screen.pixel(320 - x, 200 - y), game.star_colour[i]);
        }
    }
    // The stars move one step per frame, relaunched from the centre at the edges.
    for (int frame = 0; frame < 40; ++frame) {
        game.flight_frame();
        for (int i = 1; i <= 10; ++i) {
            ASSERT_GE(game.star_x[i], 20);
            ASSERT_LE(game.star_x[i], 290);
            ASSERT_GE(game.star_y[i], 20);
            ASSERT_LE(game.star_y[i], 180);
        }
    }
}

TEST_F(FlightFrameTest, PlanetStarsRiseOverTheHorizon) {
    set_up_level(2);
    const auto untouched = game.star_y[11];
    for (int frame = 0; frame < 40; ++frame) {
        const auto y_before = game.star_y;
        game.flight_frame();
        for (int i = 1; i <= 10; ++i) {
            SCOPED_TRACE(i);
            // The speed is read after the frame, so that for a relaunched star it is the one that
            // belongs to the new place. With dy = -3 a relaunch puts the star at 100 - 15 = 85.
            const int y = game.star_y[i], dy = game.star_dy[i];
            EXPECT_LE(dy, -1);
            EXPECT_GE(dy, -8);
            // One step up, or relaunched from the centre five steps out.
            EXPECT_TRUE(y == y_before[i] + dy || y == 100 + 5 * dy) << y;
        }
    }
    EXPECT_EQ(game.star_y[11], untouched);  // only stars 1 to 10 take part
}

TEST_F(FlightFrameTest, PlanetFrameDrawsHorizonGroundLinesAndMarkers) {
    set_up_level(2);
    game.approach_state = 2;  // no ships to draw over the ground
    // The cross reaches 3 pixels above and below the cursor, so at height 50 it stays clear of the
    // horizon and the ground lines.
    game.cursor_y = 50;
    struct Star {
        int x, y, dx, dy;
    };
    // A frame moves the stars before it draws them: the first goes from (80, 90) to (82, 89), and
    // its ground line lies at 200 - 89 = 111.
    const Star stars[] = {{80, 90, 2, -1}, {120, 80, 3, -2}, {200, 70, -2, -3}, {240, 60, 1, -4}};
    for (int i = 1; i <= 4; ++i) {
        const Star& star = stars[i - 1];
        game.star_x[i] = static_cast<Int>(star.x);
        game.star_y[i] = static_cast<Int>(star.y);
        game.star_dx[i] = static_cast<Int>(star.dx);
        game.star_dy[i] = static_cast<Int>(star.dy);
        game.star_colour[i] = 15;
    }
    game.flight_frame();
    const auto& screen = machine.screen;
    for (int x = 25; x <= 285; ++x) ASSERT_EQ(screen.pixel(x, 100), 6) << x;  // the horizon
    // Stars at (82,89), (123,78), (198,67), (241,56): drawn once, with their
    // ground lines at the mirrored heights 111, 122, 133 and 144.
    EXPECT_EQ(screen.pixel(82, 89), 15);
    EXPECT_EQ(screen.pixel(238, 111), 6);  // no mirrored star on a planet
    for (const int ground_y : {111, 122, 133, 144}) EXPECT_EQ(screen.pixel(30, ground_y), 6) << ground_y;
    // Stars 1 and 2 carry a marker: a caret at scale round(30 - y/4) (8 and
    // 10), rising from the ground point by 3 units and back.
    EXPECT_EQ(screen.pixel(82, 111), 14);
    // The scale counts in quarter pixels, so 3 units at scale 8 are 6 pixels: the tip is at (82 +
    // 6, 111 - 6) and the far foot at (94, 111).
    EXPECT_EQ(screen.pixel(88, 105), 14);
    EXPECT_EQ(screen.pixel(94, 111), 14);
    EXPECT_EQ(screen.pixel(123, 122), 14);
    // For y = 78 the scale is 10.5, rounded to the even 10. Three units are then 7.5 pixels, drawn
    // as 7, which puts the tip at (123 + 7, 122 - 7).
    EXPECT_EQ(screen.pixel(130, 115), 14);
    EXPECT_EQ(screen.pixel(198, 133), 6);  // stars 3 and 4: a line only
    EXPECT_EQ(screen.pixel(241, 144), 6);

    game.flight_frame();  // the old lines and markers are erased
    for (const int ground_y : {111, 122, 133, 144}) EXPECT_EQ(screen.pixel(30, ground_y), 0) << ground_y;
    EXPECT_EQ(screen.pixel(88, 105), 0);
    // The first star has moved on to height 88, so its line is now at 200 - 88 = 112.
    EXPECT_EQ(screen.pixel(30, 112), 6);
}

TEST_F(FlightFrameTest, EachFiringFrameCostsTwoUnits) {
    struct Case {
        bool button1, button2;
        int cost;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.button1 << c.button2);
        set_up_level(1);
        // Two frames stay well below the period of 15, so no burned unit mixes with the cost of
        // the shots.
        game.fuel_frame_count = 0;
        machine.input.set_button(1, c.button1);
        machine.input.set_button(2, c.button2);
        game.flight_frame();
        game.flight_frame();
        // Two frames are fired, so one button leaves 196, and so do both together: the cost is per
        // frame, not per button.
        EXPECT_EQ(game.fuel, 200 - 2 * c.cost);
        EXPECT_EQ(game.score, 0);  // firing scores nothing
    }
}

TEST_F(FlightFrameTest, TheShotComesBeforeTheKeyOfTheSameFrame) {
    machine.input.set_button(1, true);
    // In the other order the key would set 10 first and the shot would leave 8.
    press(23);  // Ctrl-W: fuel 10, after the 2 units of the shot
    game.flight_frame();
    EXPECT_EQ(game.fuel, 10);
}

TEST_F(FlightFrameTest, StickNearAnExtremeMovesTheCursorFivePixels) {
    struct Case {
        const char* name;
        int stick_x, stick_y;
        bool moved;
        int dx, dy;
    };
    // Distances are measured from the extremes set in the constructor, on either side: 244 lies 4
    // beyond the right one and 8 lies 4 beyond the upper one. Less than 5 moves the cursor,
    // exactly 5 only sets stick_moved, and 6 does nothing. Each axis is judged by itself.
    const Case cases[] = {
        {"centred", 128, 120, false, 0, 0},
        {"within 5 of the centre", 133, 115, false, 0, 0},
        {"left", 10, 120, true, -5, 0},
        {"right", 240, 120, true, 5, 0},
        {"stick down moves up", 128, 230, true, 0, -5},
        {"stick up moves down", 128, 12, true, 0, 5},
        {"diagonal", 244, 8, true, 5, 5},
        {"4 from an extreme", 14, 120, true, -5, 0},
        {"5 from an extreme: erased, not moved", 15, 120, true, 0, 0},
        {"6 from an extreme", 16, 120, false, 0, 0},
        {"between centre and extreme", 60, 120, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.cursor_x = 160;
        game.cursor_y = 100;
        hold_stick(c.stick_x, c.stick_y);
        game.flight_frame();
        EXPECT_EQ(game.stick_moved, c.moved ? 1 : 0);
        EXPECT_EQ(game.cursor_x, 160 + c.dx);
        EXPECT_EQ(game.cursor_y, 100 + c.dy);
    }
}

TEST_F(FlightFrameTest, CursorStaysOnTheGridWithinThePlayArea) {
    struct Case {
        int stick_x, stick_y, end_x, end_y;
    };
    // Sixty steps of 5 pixels cover 300, more than the 260 across the play area, so a corner is
    // reached from any start. The second case crosses from the first corner in 52 steps and spends
    // the rest pushing against the edge.
    for (const Case c : {Case{10, 230, 25, 25}, Case{240, 12, 285, 175}}) {
        hold_stick(c.stick_x, c.stick_y);
        for (int frame = 0; frame < 60; ++frame) {
            game.flight_frame();
            ASSERT_EQ(game.cursor_x % 5, 0);
            ASSERT_EQ(game.cursor_y % 5, 0);
        }
        EXPECT_EQ(game.cursor_x, c.end_x);
        EXPECT_EQ(game.cursor_y, c.end_y);
    }
}

TEST_F(FlightFrameTest, CursorIsDrawnAtItsNewPlaceByTheNextFrame) {
    hold_stick(240, 120);
    // The points tested are corners of the cross, 3 pixels from its centre in both directions:
    // (157, 97) belongs to a centre at 160, (168, 97) to one at 165.
    game.flight_frame();
    ASSERT_EQ(game.cursor_x, 165);
    EXPECT_EQ(machine.screen.pixel(157, 97), 0);  // the cross at 160 is erased
    EXPECT_EQ(machine.screen.pixel(168, 97), 0);  // and not yet drawn at 165
    // With the stick still at the right the next frame would move the cursor again and erase the
    // cross before it could be checked.
    hold_stick(128, 120);
    game.flight_frame();
    EXPECT_EQ(machine.screen.pixel(162, 97), 2);
    EXPECT_EQ(machine.screen.pixel(168, 103), 2);
}

}  // namespace
}  // namespace kestravon::testing
