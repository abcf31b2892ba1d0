/*
 * Checks that a gamepad role becomes the keystroke the game is waiting for: a waypoint name is
 * turned into a moment, and role and moment together choose the key. It also checks that the
 * default bindings are free of clashes and that a binding list survives the trip through its text
 * form.
 */
#include "host/sdl/input/pad_bindings.h"

#include <gtest/gtest.h>

namespace kestravon::host::sdl {
namespace {

TEST(PadBindings, ButtonsTypeTheKeyTheGameWaitsForAtEachMoment) {
    struct Case {
        const char* waypoint;
        PadRole role;
        int character;  // 0: nothing
    };
    const Case cases[] = {
        {"joystick_question", PadRole::enter, 'y'}, {"joystick_question", PadRole::esc, 'n'},
        {"redo_question", PadRole::enter, 'y'},     {"redo_question", PadRole::x, 0},
        {"level_question", PadRole::enter, '1'},    {"level_question", PadRole::x, '3'},
        {"level_question", PadRole::e, '5'},        {"level_question", PadRole::level7, '7'},
        {"level_question", PadRole::level9, '9'},   {"level_question", PadRole::esc, 27},
        {"level_entry", PadRole::enter, 13},        {"level_entry", PadRole::esc, 27},
        {"level_entry", PadRole::x, 'x'},           {"level_entry", PadRole::e, 'e'},
        {"level_entry", PadRole::level7, 0},        {"logo_wait", PadRole::enter, 13},
        {"closing_page_1", PadRole::enter, ' '},    {"closing_page_2", PadRole::enter, 13},
        {"calibration_step", PadRole::fire1, 0},
    };
    for (const Case& c : cases) {
        const auto key = pad_keystroke(c.role, pad_moment_after(c.waypoint));
        // A missing keystroke is folded to 0, so 0 in the table means that no key is typed: x
        // gives nothing at redo_question but '3' at level_question.
        EXPECT_EQ(key ? key->character : 0, c.character) << c.waypoint << " " << pad_role_name(c.role);
    }
}

TEST(PadBindings, DefaultsDoNotClashAndNamesReadBack) {
    const PadBindings defaults = default_pad_bindings();
    EXPECT_FALSE(pad_clash(defaults).has_value());
    std::string error;
    const auto fire = parse_pad_list(PadRole::fire1, pad_list_text(defaults.of(PadRole::fire1)), error);
    ASSERT_TRUE(fire.has_value()) << error;
    EXPECT_EQ(*fire, defaults.of(PadRole::fire1));
    // A refused list comes back empty and leaves its reason in error, so the next line can compare
    // the exact text.
    EXPECT_FALSE(parse_pad_list(PadRole::esc, "select", error).has_value());
    EXPECT_EQ(error, "unknown gamepad button 'select'");
}

}  // namespace
}  // namespace kestravon::host::sdl
