// When the first-run hint shows and what it says: it follows the start-up's
// waypoints, in the keyboard's or the pad's words, and goes for good once the
// calibration ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/sdl/input/first_run_hint.h"
#include "host/sdl/display/overlay.h"

namespace kestravon::host::sdl {
namespace {

// Ends each line with a bar, so one comparison checks the words and the line breaks together; no
// lines at all give "", which is how the cases below ask for no hint.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "|";
    return text;
}

// Each case replays its events into a hint of its own and looks at the lines only after the last
// event. The order of events matters: the same waypoint gives different words depending on how
// many came before it.
TEST(FirstRunHint, FollowsTheQuestionsAndTheCalibrationAndGoesOnceItEnds) {
    struct Case {
        const char* name;
        std::vector<std::string> events;  // waypoints, or "graphics" for the screen switching
        bool pad;
        std::string expected;  // the hint's text, "" for none
    };
    const std::string question =
        "The keyboard is your joystick: arrows steer, Right Shift (or Insert) fires. Answer Y.|";
    const std::string redo = "Answer N to go on, or Y to measure again.|";
    // The three pushes share one waypoint name, so the hint has to count them: the first is up and
    // left, the second down and right, the third the centre. After redo_question the count starts
    // again, so a fourth calibration_step asks for the first push once more.
    const std::vector<std::string> calibration = {"joystick_question", "calibration_step", "calibration_step",
                                                  "calibration_step", "redo_question"};
    // Works on a copy, so the events one case adds do not reach the next.
    auto with = [&calibration](std::vector<std::string> more) {
        std::vector<std::string> events = calibration;
        events.insert(events.end(), more.begin(), more.end());
        return events;
    };
    const std::vector<Case> cases = {
        {"before the first question", {}, false, ""},
        {"a graphics screen before the questions", {"graphics"}, false, ""},
        {"the joystick question", {"joystick_question"}, false, question},
        {"the first push", {"joystick_question", "calibration_step"}, false,
         "Hold Up and Left down, then press Right Shift.|"},
        {"the second push", {"joystick_question", "calibration_step", "calibration_step"}, false,
         "Hold Down and Right down, then press Right Shift.|"},
        {"the centre", {"joystick_question", "calibration_step", "calibration_step", "calibration_step"}, false,
         "Let go of the keys that steer, then press Right Shift.|"},
        {"the redo question", calibration, false, redo},
        {"measured again: from the first push", with({"calibration_step"}), false,
         "Hold Up and Left down, then press Right Shift.|"},
        {"the title after the calibration", with({"logo_wait"}), false, ""},
        {"the graphics screen after the calibration", with({"graphics"}), false, ""},
        {"gone for good", with({"graphics", "joystick_question"}), false, ""},
        {"a pad at the question", {"joystick_question"}, true,
         "Your gamepad is your joystick: the left stick or d-pad steers, A fires. Answer Y with Start.|"},
        {"a pad at the second push", {"joystick_question", "calibration_step", "calibration_step"}, true,
         "Push the left stick down and right, then press A.|"},
        {"a pad at the redo question", calibration, true,
         "Answer N with Back to go on, or Y with Start to measure again.|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstRunHint hint;
        for (const std::string& event : c.events) {
            if (event == "graphics") {
                hint.screen(false);
            } else {
                // The text screen is announced before every waypoint. In the "gone for good" case
                // this follows a graphics screen, so going back to text and reaching the question
                // again must not bring the hint back.
                hint.screen(true);
                hint.reached(event);
            }
        }
        EXPECT_EQ(joined(hint.lines(c.pad, default_key_bindings(), default_pad_bindings())), c.expected);
    }
}

TEST(FirstRunHint, NamesTheKeysTheyAreBoundTo) {
    KeyBindings keys = default_key_bindings();
    // Replaces the whole list of keys, so only Space is left to name and the "(or Insert)" of the
    // default wording has to go.
    keys.of(KeyAction::fire1) = {SDL_SCANCODE_SPACE};
    // With one direction off the arrow keys, the hint can no longer say "arrows" and names each of
    // the four keys.
    keys.of(KeyAction::up) = {SDL_SCANCODE_W};
    FirstRunHint hint;
    hint.reached("joystick_question");
    EXPECT_EQ(joined(hint.lines(false, keys, default_pad_bindings())),
              "The keyboard is your joystick: W, Down, Left and Right steer, Space fires. Answer Y.|");
    // Ending the hint by hand clears it even though the joystick question is still the last
    // waypoint reached.
    hint.end();
    EXPECT_TRUE(hint.lines(false, keys, default_pad_bindings()).empty());
}

TEST(FirstRunHint, OnTheLayerAcrossTheBottomWrappedToTheWidth) {
    for (const int width : {320, 960}) {
        SCOPED_TRACE(width);
        // Both layers are 4:3, 320x240 and 960x720, so the panel may start no higher than row 180
        // or row 540.
        const int height = width * 3 / 4;
        Overlay overlay;
        FirstRunHint hint;
        hint.reached("joystick_question");
        overlay.hint = hint.lines(false, default_key_bindings(), default_pad_bindings());
        OverlayLayer layer;
        layer.draw(overlay, width, height);
        // A panel in the bottom quarter only, leaving the game's questions
        // at the top clear; its white text fits inside the layer's width.
        EXPECT_GE(layer.first_row(), height * 3 / 4);
        EXPECT_GT(layer.end_row(), layer.first_row());
        int white = 0, white_at_edges = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const bool is_white = layer.pixels()[static_cast<std::size_t>(y * width + x)] == 0xFFFFFFFF;
                white += is_white ? 1 : 0;
                // Counts white within four pixels of the left or right edge, where text would land
                // if a line were wrapped too wide.
                white_at_edges += is_white && (x < 4 || x >= width - 4) ? 1 : 0;
            }
        }
        // Without this, a layer with no text drawn would pass the edge check below.
        EXPECT_GT(white, 0);
        EXPECT_EQ(white_at_edges, 0);
    }
    // "one two" takes 7 of the 9 characters and "three" no longer fits behind it; "three four"
    // would need 10, so it breaks as well.
    EXPECT_EQ(wrapped("one two three four", 9), (std::vector<std::string>{"one two", "three", "four"}));
    // A word longer than the width is kept whole on its own line, not cut.
    EXPECT_EQ(wrapped("unbreakable word", 4), (std::vector<std::string>{"unbreakable", "word"}));
}

}  // namespace
}  // namespace kestravon::host::sdl
