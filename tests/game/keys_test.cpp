// The keys of a flight frame, each with its condition.
#include <gtest/gtest.h>

#include "support/pixel_art.h"
#include "level_fixture.h"

namespace kestravon::testing {
namespace {

using game::Entry;
using game::Int;

// Ctrl with a letter gives the letter's place in the alphabet: E is 5, Q is 17 and W is 23.
constexpr char esc = 27, enter = 13, ctrl_e = 5, ctrl_q = 17, ctrl_w = 23;

// Sends one key into a whole flight frame and checks the entry returned and the fields the key may
// change. The end of the same frame runs after the key, so expected values include its countdown
// and, unless the counter is reset, perhaps a burned unit.
class KeysTest : public LevelFixture {
protected:
    Entry frame_with_key(char key) {
        // The key must be waiting before the frame starts, as the frame reads it while it runs.
        press(key);
        return game.flight_frame();
    }
};

TEST_F(KeysTest, EscLeavesAnyLevelWithTheScoreKeptEnterOnlyAPlanet) {
    struct Case {
        int level;
        char key;
        Entry next;
    };
    const Case cases[] = {
        {1, esc, Entry::game_start},
        {2, esc, Entry::game_start},
        {2, enter, Entry::leave_planet},
        {1, enter, Entry::flight_frame},
    };
    for (const Case& c : cases) {
        // Widened to int so that the trace shows the code of the key; as a char, Esc would print
        // as a control character.
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " key " << int{c.key});
        set_up_level(c.level);
        game.score = 37;
        EXPECT_EQ(frame_with_key(c.key), c.next);
        EXPECT_EQ(game.score, 37);
    }
}

TEST_F(KeysTest, DetonatorReleasedOnlyOnAPlanetAndOnlyOnce) {
    EXPECT_EQ(frame_with_key('X'), Entry::flight_frame);  // in space
    EXPECT_EQ(game.detonator_timer, -999);
    EXPECT_EQ(game.detonator_released, 0);

    set_up_level(2);
    // The release sets 400, and the countdown at the end of this same frame already takes one off.
    EXPECT_EQ(frame_with_key('x'), Entry::flight_frame);
    EXPECT_EQ(game.detonator_released, 1);
    EXPECT_EQ(game.detonator_timer, 399);  // 400 shown by the release frame
    EXPECT_EQ(game.timer_shown, 400);
    frame_with_key('X');
    // A second release would have set 400 again and left 399.
    EXPECT_EQ(game.detonator_timer, 398);  // counting on, not released again
}

TEST_F(KeysTest, EmergencyFuelOncePerLevelAndOverflowAbove200) {
    struct Case {
        int level, fuel, emergency_fuel;
        char key;
        Entry next;
        int fuel_after, emergency_after;
    };
    // The limit itself is allowed: 153 + 47 = 200 flies on, while 154 + 47 = 201 loses the ship.
    // The reserve is spent either way, and the fuel is not cut back to 200.
    const Case cases[] = {
        {1, 153, 47, 'E', Entry::flight_frame, 200, 0},
        {1, 154, 47, 'e', Entry::ship_lost, 201, 0},
        {1, 100, 0, 'E', Entry::flight_frame, 100, 0},   // already used
        {17, 100, -1, 'e', Entry::flight_frame, 100, -1},  // no reserve from level 17 on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " fuel " << c.fuel);
        set_up_level(c.level);
        // Keeps a regular burn from falling into the one frame tested.
        game.fuel_frame_count = 0;
        game.fuel = static_cast<Int>(c.fuel);
        game.emergency_fuel = static_cast<Int>(c.emergency_fuel);
        EXPECT_EQ(frame_with_key(c.key), c.next);
        EXPECT_EQ(game.fuel, c.fuel_after);
        EXPECT_EQ(game.emergency_fuel, c.emergency_after);
    }
}

TEST_F(KeysTest, OverflowWarnsOnTheTopRow) {
    // The reserve is the one the level set-up gave; it has to be more than 40 for 160 to overflow.
    game.fuel = 160;
    ASSERT_EQ(frame_with_key('E'), Entry::ship_lost);
    EXPECT_EQ(text_at(machine.screen, 1, 6, 27), "* CAUTION!  Fuel Overflow *");
    for (int y = 0; y < 8; ++y) {
        // Columns 6 to 32 of the text are the pixels 40 to 255.
        for (int x = 40; x < 256; ++x) {
            const int ink = machine.screen.pixel(x, y);
            ASSERT_TRUE(ink == 0 || ink == 10) << x << "," << y;  // in light green
        }
    }
    EXPECT_TRUE(heard(1500));
    EXPECT_TRUE(heard(500));
}

TEST_F(KeysTest, ControlKeys) {
    struct Case {
        const char* name;
        int level;
        char key;
        int radius, fuel, detonator;  // before
        bool released;
        int radius_after, fuel_after, detonator_after;
    };
    // Ctrl-Q raises a radius below 50 to 50 but never lowers one, and works in space only. Ctrl-W
    // sets the fuel to 10, whether that is less than before or more. Ctrl-E sets a running
    // countdown to 60, of which the frame leaves 59.
    const Case cases[] = {
        {"ctrl-q jumps the approach", 1, ctrl_q, 10, 150, -999, false, 50, 150, -999},
        {"ctrl-q just below 50", 1, ctrl_q, 49, 150, -999, false, 50, 150, -999},
        {"ctrl-q from 50 on", 1, ctrl_q, 55, 150, -999, false, 55, 150, -999},
        {"ctrl-q on a planet", 2, ctrl_q, 10, 150, -999, false, 10, 150, -999},
        {"ctrl-w in space", 1, ctrl_w, 0, 150, -999, false, 0, 10, -999},
        {"ctrl-w on a planet", 2, ctrl_w, 0, 3, -999, false, 0, 10, -999},
        {"ctrl-e after x", 2, ctrl_e, 0, 150, 300, true, 0, 150, 59},
        {"ctrl-e before x", 2, ctrl_e, 0, 150, -999, false, 0, 150, -999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_level(c.level);
        game.fuel_frame_count = 0;
        // Starts the approach count afresh, so that the planet does not also grow by itself in
        // this frame and blur the effect of Ctrl-Q.
        game.approach_frame_count = 0;
        game.planet_radius = static_cast<Int>(c.radius);
        game.fuel = static_cast<Int>(c.fuel);
        game.detonator_timer = static_cast<Int>(c.detonator);
        game.detonator_released = c.released ? 1 : 0;
        EXPECT_EQ(frame_with_key(c.key), Entry::flight_frame);
        EXPECT_EQ(game.planet_radius, c.radius_after);
        EXPECT_EQ(game.fuel, c.fuel_after);
        EXPECT_EQ(game.detonator_timer, c.detonator_after);
    }
}

TEST_F(KeysTest, KeysWithoutACharacterMatchNothing) {
    // On a planet a recognised ENTER would return leave_planet, so a match by scan code would
    // show.
    set_up_level(2);
    game.fuel = 150;
    machine.input.push_key({0, 28});  // scan code of ENTER, but no character
    EXPECT_EQ(game.flight_frame(), Entry::flight_frame);
    EXPECT_EQ(game.fuel, 150);
    EXPECT_EQ(game.detonator_released, 0);
}

TEST_F(KeysTest, OneKeyPerFrameOldestFirst) {
    set_up_level(2);
    press(ctrl_w);
    press(enter);
    // Had the frame read both keys, or the newest first, ENTER would already have ended it with
    // leave_planet. The unread key waits for the next frame.
    EXPECT_EQ(game.flight_frame(), Entry::flight_frame);
    EXPECT_EQ(game.fuel, 10);
    EXPECT_EQ(game.flight_frame(), Entry::leave_planet);
}

}  // namespace
}  // namespace kestravon::testing
