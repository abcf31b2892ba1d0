// The real window's keyboard: PC keystrokes, host keys and the stick stand-in.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "host/sdl/input/keyboard.h"

namespace kestravon::host::sdl {
namespace {

// Builds the key event data by hand, so no window or real keyboard is needed. The last field of
// SDL_Keysym is unused by SDL.
SDL_Keysym key(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    return SDL_Keysym{scancode, sym, mod, 0};
}

struct KeystrokeCase {
    const char* name;
    SDL_Keysym key;
    int character;  // -1: no keystroke of its own
    int scan_code;
};

// Letters come from the layout's key code, with the key's position as the fallback: the Q position
// with code 'a' gives 'a', while code 0x43D on the Y position gives 'y'. Shift and Caps Lock
// cancel each other. Ctrl turns a letter into its place in the alphabet, so Ctrl+E is 5 and Ctrl+W
// is 23, with or without Shift.
TEST(SdlKeyboard, KeysGiveTheirPcKeystrokes) {
    const std::vector<KeystrokeCase> cases = {
        {"lower case letter", key(SDL_SCANCODE_X, SDLK_x), 'x', 0},
        {"shift gives upper case", key(SDL_SCANCODE_X, SDLK_x, KMOD_LSHIFT), 'X', 0},
        {"caps lock gives upper case", key(SDL_SCANCODE_E, SDLK_e, KMOD_CAPS), 'E', 0},
        {"shift with caps lock gives lower case", key(SDL_SCANCODE_E, SDLK_e, KMOD_CAPS | KMOD_RSHIFT), 'e', 0},
        {"ctrl+e", key(SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL), 5, 0},
        {"ctrl+q", key(SDL_SCANCODE_Q, SDLK_q, KMOD_RCTRL), 17, 0},
        {"ctrl+w with shift", key(SDL_SCANCODE_W, SDLK_w, KMOD_LCTRL | KMOD_LSHIFT), 23, 0},
        {"layout letter wins over position", key(SDL_SCANCODE_Q, SDLK_a), 'a', 0},
        {"non-Latin layout falls back to position", key(SDL_SCANCODE_Y, 0x43D), 'y', 0},
        {"space", key(SDL_SCANCODE_SPACE, SDLK_SPACE), 32, 0},
        {"enter", key(SDL_SCANCODE_RETURN, SDLK_RETURN), 13, 0},
        {"keypad enter", key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), 13, 0},
        {"esc", key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), 27, 0},
        {"backspace", key(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), 8, 0},
        {"tab", key(SDL_SCANCODE_TAB, SDLK_TAB), 9, 0},
        {"F1", key(SDL_SCANCODE_F1, SDLK_F1), 0, 59},
        {"F8", key(SDL_SCANCODE_F8, SDLK_F8), 0, 66},
        {"home", key(SDL_SCANCODE_HOME, SDLK_HOME), 0, 71},
        {"page up", key(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), 0, 73},
        {"end", key(SDL_SCANCODE_END, SDLK_END), 0, 79},
        {"page down", key(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), 0, 81},
        {"digit comes as text", key(SDL_SCANCODE_5, SDLK_5), -1, 0},
        {"punctuation comes as text", key(SDL_SCANCODE_SLASH, SDLK_SLASH), -1, 0},
        {"a modifier alone gives nothing", key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), -1, 0},
    };
    for (const auto& c : cases) {
        const auto stroke = keystroke_for(c.key);
        // Digits and punctuation must give nothing here because they arrive as typed text through
        // text_keystroke(); a keystroke from both paths would enter the character twice.
        if (c.character < 0) {
            EXPECT_FALSE(stroke.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(stroke.has_value()) << c.name;
        EXPECT_EQ(stroke->character, c.character) << c.name;
        EXPECT_EQ(stroke->scan_code, c.scan_code) << c.name;
    }
}

// The accepted range ends at '~' (126). Delete (127) and Esc (27) are refused on either side of
// it; Esc already comes from keystroke_for(), so taking it here too would double it.
TEST(SdlKeyboard, TypedTextGivesPrintableAsciiOnly) {
    EXPECT_EQ(text_keystroke('1')->character, '1');
    EXPECT_EQ(text_keystroke('~')->character, '~');
    EXPECT_FALSE(text_keystroke('\x7f').has_value());
    EXPECT_FALSE(text_keystroke('\x1b').has_value());
    // Where char is signed this byte is negative, where it is unsigned it is 195; it has to be
    // refused both ways.
    EXPECT_FALSE(text_keystroke(static_cast<char>(0xC3)).has_value());  // a byte of UTF-8
}

// Modifiers count as well as the key: Enter with left Alt switches to full screen, but plain Enter
// and Enter with right Alt stay with the game. F1 is the menu key here although keystroke_for()
// gives it scan code 59, so which meaning wins is settled outside these two functions.
TEST(SdlKeyboard, HostKeys) {
    const std::vector<std::pair<SDL_Keysym, HostKey>> cases = {
        {key(SDL_SCANCODE_F11, SDLK_F11), HostKey::fullscreen},
        {key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), HostKey::fullscreen},
        {key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT), HostKey::fullscreen},
        // Right Alt is fire button 2: holding it, Enter must still leave the planet.
        {key(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT), HostKey::none},
        {key(SDL_SCANCODE_RETURN, SDLK_RETURN), HostKey::none},
        {key(SDL_SCANCODE_PAUSE, SDLK_PAUSE), HostKey::pause},
        {key(SDL_SCANCODE_F9, SDLK_F9), HostKey::pause},
        {key(SDL_SCANCODE_F10, SDLK_F10), HostKey::mute},
        {key(SDL_SCANCODE_F12, SDLK_F12), HostKey::screenshot},
        {key(SDL_SCANCODE_F1, SDLK_F1), HostKey::menu},
        {key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), HostKey::none},
    };
    for (const auto& [keysym, expected] : cases) {
        EXPECT_EQ(host_key(keysym, default_key_bindings()), expected) << SDL_GetScancodeName(keysym.scancode);
    }
}

TEST(SdlKeyboard, StandInKeysSteerAndFireButNoGameKeyIsTaken) {
    struct Case {
        std::vector<SDL_Scancode> held;
        int x, y;
        bool button1, button2;
    };
    const std::vector<Case> cases = {
        {{}, 128, 128, false, false},
        {{SDL_SCANCODE_LEFT}, 0, 128, false, false},
        {{SDL_SCANCODE_RIGHT, SDL_SCANCODE_DOWN}, 255, 255, false, false},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 128, 128, false, false},
        {{SDL_SCANCODE_KP_7}, 0, 0, false, false},
        {{SDL_SCANCODE_KP_3}, 255, 255, false, false},
        {{SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_2}, 128, 128, false, false},
        {{SDL_SCANCODE_KP_5}, 128, 128, false, false},
        {{SDL_SCANCODE_RSHIFT}, 128, 128, true, false},
        {{SDL_SCANCODE_KP_0, SDL_SCANCODE_UP}, 128, 0, true, false},
        {{SDL_SCANCODE_INSERT, SDL_SCANCODE_DELETE}, 128, 128, true, true},
        {{SDL_SCANCODE_RALT}, 128, 128, false, true},
        {{SDL_SCANCODE_KP_PERIOD}, 128, 128, false, true},
    };
    for (const auto& c : cases) {
        // One entry for each scancode, the same layout that SDL_GetKeyboardState() gives. It
        // starts cleared for each case, so no key stays held from the case before.
        std::array<Uint8, SDL_NUM_SCANCODES> state{};
        for (SDL_Scancode s : c.held) {
            state[s] = 1;
            EXPECT_TRUE(is_stand_in_key(s, default_key_bindings())) << SDL_GetScancodeName(s);
        }
        const StickReading reading = stand_in_reading(state.data(), default_key_bindings());
        // The first case holds no key, and front() on an empty vector is undefined, so it needs a
        // label of its own.
        const std::string held = c.held.empty() ? "nothing" : SDL_GetScancodeName(c.held.front());
        EXPECT_EQ(reading.x, c.x) << held;
        EXPECT_EQ(reading.y, c.y) << held;
        EXPECT_EQ(reading.button1, c.button1) << held;
        EXPECT_EQ(reading.button2, c.button2) << held;
    }
    // The keys the game reads, and the left-hand modifiers used to type them,
    // neither steer nor fire and are never taken from the game.
    std::array<Uint8, SDL_NUM_SCANCODES> state{};
    // These keys are held down together, so the single reading after the loop shows that none of
    // them moves the stick or presses a button.
    for (SDL_Scancode s : {SDL_SCANCODE_X, SDL_SCANCODE_E, SDL_SCANCODE_1, SDL_SCANCODE_SPACE, SDL_SCANCODE_RETURN,
                           SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL,
                           SDL_SCANCODE_LSHIFT, SDL_SCANCODE_LALT}) {
        EXPECT_FALSE(is_stand_in_key(s, default_key_bindings())) << SDL_GetScancodeName(s);
        state[s] = 1;
    }
    const StickReading reading = stand_in_reading(state.data(), default_key_bindings());
    EXPECT_EQ(reading.x, 128);
    EXPECT_EQ(reading.y, 128);
    EXPECT_FALSE(reading.button1 || reading.button2);
}

// Rebound keys: PageUp steers up and F5 pauses, while the keys they replace
// go back to the game.
TEST(SdlKeyboard, ABoundKeySteersAndTheOldOneGoesToTheGame) {
    KeyBindings bindings = default_key_bindings();
    std::string error;
    // Assigning replaces the whole list for the action, which is what frees the Up key. value()
    // throws if the name is not accepted, so a bad name fails the test here.
    bindings.of(KeyAction::up) = parse_key_list("PageUp", error).value();
    bindings.of(KeyAction::pause) = parse_key_list("F5", error).value();
    std::array<Uint8, SDL_NUM_SCANCODES> state{};
    state[SDL_SCANCODE_PAGEUP] = 1;
    EXPECT_EQ(stand_in_reading(state.data(), bindings).y, 0);
    EXPECT_TRUE(is_stand_in_key(SDL_SCANCODE_PAGEUP, bindings));
    // Without this PageUp would still be held and y would read 0 whatever the Up key did.
    state = {};
    state[SDL_SCANCODE_UP] = 1;
    EXPECT_EQ(stand_in_reading(state.data(), bindings).y, 128);
    EXPECT_FALSE(is_stand_in_key(SDL_SCANCODE_UP, bindings));
    EXPECT_EQ(host_key(key(SDL_SCANCODE_F5, SDLK_F5), bindings), HostKey::pause);
    // F9 pauses under the default bindings. F5 took the place of that list rather than joining it,
    // so F9 is no longer a host key.
    EXPECT_EQ(host_key(key(SDL_SCANCODE_F9, SDLK_F9), bindings), HostKey::none);
}

// Two checks at different stages: parse_key_list() refuses a name by itself, knowing nothing of
// the other actions, and key_clash() compares the lists of a finished set of bindings.
TEST(SdlKeyboard, BindingsThatClashOrTakeAGameKeyAreRefused) {
    struct Case {
        const char* list;
        const char* error;
    };
    const Case refused[] = {
        {"Up, Hyperdrive", "unknown key 'Hyperdrive'"},
        {"W", "'W' is a key the game reads"},
        {"Return", "'Return' is a key the game reads"},
        {"Left Ctrl", "'Left Ctrl' is a key the game reads"},
        {"1", "'1' is a key the game reads"},
    };
    for (const Case& c : refused) {
        std::string error;
        // One bad name refuses the whole list: "Up, Hyperdrive" gives nothing even though Up is a
        // good key.
        EXPECT_FALSE(parse_key_list(c.list, error).has_value()) << c.list;
        EXPECT_EQ(error, c.error);
    }
    KeyBindings bindings = default_key_bindings();
    EXPECT_FALSE(key_clash(bindings).has_value());  // the keypad's diagonals steer on two axes
    // Added to the list rather than replacing it, so F12 now stands under two actions that cannot
    // share a key.
    bindings.of(KeyAction::fire1).push_back(SDL_SCANCODE_F12);
    // With no clash found, value_or() supplies an empty Clash and the comparison fails with a
    // readable message instead of an exception.
    EXPECT_EQ(key_clash(bindings).value_or(Clash{}).message, "'F12' is bound to both fire1 and screenshot");
    // Starts again from the defaults, so the F12 clash cannot be the one reported below.
    bindings = default_key_bindings();
    // One key may steer on two axes, but up and down are opposite ends of the same axis, so
    // sharing a key between them is a clash.
    bindings.of(KeyAction::down).push_back(SDL_SCANCODE_UP);
    EXPECT_EQ(key_clash(bindings).value_or(Clash{}).message, "'Up' is bound to both up and down");
}

}  // namespace
}  // namespace kestravon::host::sdl
