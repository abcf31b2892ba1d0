// The opening scene: the outline of the title, the stars, the fade, the wait
// for a key or a button, and the restored palette.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/game_fixture.h"
#include "support/pixel_art.h"
#include "support/scripted_input.h"

namespace kestravon::testing {
namespace {

struct Box {
    int x_min = 1000, y_min = 1000, x_max = -1, y_max = -1;
};

class TitleLogoTest : public GameFixture {
protected:
    TitleLogoTest() { machine.screen.enter_graphics_mode(); }

    // The box around every pixel that is not 0; colours other than `colour`
    // are counted in `strays`.
    Box drawn(int colour, int& strays) const {
        Box box;
        strays = 0;
        for (int y = 0; y < present::Screen::height; ++y) {
            for (int x = 0; x < present::Screen::width; ++x) {
                const int ink = machine.screen.pixel(x, y);
                if (ink == 0) continue;
                if (ink != colour) ++strays;
                box = {std::min(box.x_min, x), std::min(box.y_min, y), std::max(box.x_max, x), std::max(box.y_max, y)};
            }
        }
        return box;
    }

    ScriptedInput script{machine};  // ends a wait that would last for ever
};

TEST_F(TitleLogoTest, OutlineFillsItsEnvelopeAtTheFirstAndTheLastSize) {
    struct Case {
        int scale;
        bool turned;  // the angle left by an earlier outline
        std::vector<std::pair<int, int>> points;  // where each outline is drawn from
        Box inside;   // where it must stay
        Box reaches;  // how far it must at least reach
    };
    const Case cases[] = {
        {4, false, {{120, 51}}, {121, 50, 158, 75}, {123, 52, 150, 72}},
        // The bold outline: four times, a pixel apart.
        {28, true, {{-1, 26}, {-1, 27}, {0, 26}, {0, 27}}, {18, 21, 268, 185}, {25, 30, 240, 175}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        machine.screen.enter_graphics_mode();
        if (c.turned) machine.screen.run_drawing_string("TA20");
        game.logo_scale = static_cast<game::Int>(c.scale);
        machine.screen.run_drawing_string("S" + std::to_string(c.scale));
        for (const auto& [x, y] : c.points) game.draw_logo_outline(x, y, 14);

        int strays = 0;
        const Box box = drawn(14, strays);
        EXPECT_EQ(strays, 0);  // the outline sets no colour of its own
        EXPECT_GE(box.x_min, c.inside.x_min);
        EXPECT_GE(box.y_min, c.inside.y_min);
        EXPECT_LE(box.x_max, c.inside.x_max);
        EXPECT_LE(box.y_max, c.inside.y_max);
        EXPECT_LE(box.x_min, c.reaches.x_min);
        EXPECT_LE(box.y_min, c.reaches.y_min);
        EXPECT_GE(box.x_max, c.reaches.x_max);
        EXPECT_GE(box.y_max, c.reaches.y_max);
    }
}

TEST_F(TitleLogoTest, StarsComeFromTheFirstRandomDrawsInTheirOrder) {
    machine.input.push_key({' ', 0});
    game.title_logo();
    // From the generator's initial state: x from 0.7055475, y from 0.5334240,
    // the colour from 0.5795186 (round(2.318) = 2: light grey).
    EXPECT_EQ(game.logo_star_x[1], 226);
    EXPECT_EQ(game.logo_star_y[1], 107);
    EXPECT_EQ(game.logo_star_colour[1], 7);
    for (std::size_t i = 1; i <= 20; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(game.logo_star_colour[i] == 15 || game.logo_star_colour[i] == 7 || game.logo_star_colour[i] == 8);
        EXPECT_TRUE(game.logo_star_x[i] >= 0 && game.logo_star_x[i] <= 320);
        EXPECT_TRUE(game.logo_star_y[i] >= 0 && game.logo_star_y[i] <= 200);
    }
}

TEST_F(TitleLogoTest, AtTheWaitTheTrailHasFadedAndTheStarsAndTheirTwinsStandOnTop) {
    WaypointActions actions;
    machine.set_observer(&actions);
    std::array<std::uint8_t, 16> palette{};
    std::vector<std::string> star_faults;
    int yellow = 0;
    actions.on("logo_wait", [&] {
        palette = machine.screen.palette();
        for (std::size_t i = 1; i <= 20; ++i) {
            const int x = game.logo_star_x[i], y = game.logo_star_y[i];
            for (const auto& [px, py] : {std::pair{x, y}, std::pair{320 - x, 200 - y}}) {
                if (px > 319 || py > 191) continue;  // off the screen, or under the credit line
                if (machine.screen.pixel(px, py) != game.logo_star_colour[i]) {
                    star_faults.push_back(std::to_string(px) + "," + std::to_string(py));
                }
            }
        }
        for (const std::uint8_t ink : machine.screen.pixels()) yellow += ink == 14 ? 1 : 0;
        machine.input.push_key({'x', 0});
    });
    game.title_logo();

    EXPECT_EQ(palette[1], 0);
    EXPECT_EQ(palette[8], 0);
    for (int c : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}) EXPECT_EQ(palette[c], c);
    EXPECT_TRUE(star_faults.empty()) << star_faults.front();
    EXPECT_GT(yellow, 1000);  // the bold outline
    EXPECT_EQ(actions.reached, std::vector<std::string>{"logo_wait"});
}

TEST_F(TitleLogoTest, KeyOrEitherButtonEndsTheWaitAndTheSceneEndsBlackWithThePaletteRestored) {
    struct Case {
        const char* name;
        bool key;
        int button;  // 0: none
    };
    const Case cases[] = {{"key", true, 0}, {"button 1", false, 1}, {"button 2", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        present::Machine fresh;
        game::Game scene(fresh);
        ScriptedInput guard(fresh);
        if (c.key) fresh.input.push_key({'q', 0});
        if (c.button != 0) fresh.input.set_button(c.button, true);
        fresh.screen.enter_graphics_mode();
        scene.title_logo();

        EXPECT_EQ(fresh.input.keys_waiting(), 0);
        for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(fresh.screen.palette()[colour], colour);
        EXPECT_TRUE(std::all_of(fresh.screen.pixels().begin(), fresh.screen.pixels().end(),
                                [](std::uint8_t ink) { return ink == 0; }));
    }
}

}  // namespace
}  // namespace kestravon::testing
