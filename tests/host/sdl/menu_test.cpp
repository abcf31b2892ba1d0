// The window's menu without a window: its pages, the keys and buttons that
// work it, the changes it applies and saves, and the bindings it takes or
// refuses.
#include "host/sdl/menu.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace kestravon::host::sdl {
namespace {

// The settings file in memory.
class MemoryStore final : public SettingsStore {
public:
    // Holds a reference to the test's string, so the string has to outlive the store, and each
    // save shows up in it at once.
    explicit MemoryStore(std::string& text) : text_(text) {}
    std::string name() const override { return "memory"; }
    bool load(std::optional<std::string>& text, std::string&) override {
        // An empty string leaves the optional unset, so a test without a file text starts as if
        // nothing had been saved yet; loading still counts as a success.
        if (!text_.empty()) text = text_;
        return true;
    }
    bool save(const std::string& text, std::string&) override {
        text_ = text;
        return true;
    }

private:
    std::string& text_;
};

// The window: what was applied, with the settings as they were then.
class Applied final : public MenuTarget {
public:
    void apply(Setting setting, const Settings& settings) override {
        // Appends on every call, so the tests can check the order of the changes and that none was
        // applied twice.
        settings_.push_back(setting);
        last_ = settings;
    }
    // Caps the window size at four times 320x240, that is 1280x960; the window size cases below
    // count on this number.
    int largest_scale() const override { return 4; }
    std::vector<Setting> settings_;
    Settings last_;
};

// The order of the members matters, as they are built from top to bottom: file_ must hold its text
// before the keeper gets a store that refers to it, and keeper_ and window_ must exist before the
// menu that takes them.
class MenuTest : public testing::Test {
protected:
    explicit MenuTest(std::string file = {}) : file_(std::move(file)) {}
    std::string file_;
    std::ostringstream warnings_;
    SettingsKeeper keeper_{std::make_unique<MemoryStore>(file_), warnings_};
    Applied window_;
    Menu menu_{keeper_, window_};

    // Opens the menu and selects the row with the label on the page.
    void go_to(const std::string& label) {
        // Down goes round from the last row to the first, so as many steps as there are rows reach
        // each row from wherever the selection stands. Moving the selection applies nothing, so
        // this leaves the record in window_ as it was.
        for (int i = 0; i < static_cast<int>(menu_.rows().size()); ++i) {
            if (menu_.rows()[static_cast<std::size_t>(menu_.selected())].label == label) return;
            menu_.command(MenuCommand::down);
        }
        // FAIL leaves only this helper; the test itself goes on with whatever row is selected.
        FAIL() << "no row " << label << " on " << menu_.title();
    }
    std::string value() const { return menu_.rows()[static_cast<std::size_t>(menu_.selected())].value; }
    // The newlines on both sides make it match a whole line: "scale = 1" is not found in "scale =
    // 10". The very first line of the file has no newline before it and so is not found either.
    bool saved(const std::string& line) const { return file_.find("\n" + line + "\n") != std::string::npos; }

    // Opens the menu over the defaults, with nothing applied yet.
    void open_at_defaults() {
        menu_.open();
        go_to("Restore defaults");
        // Goes through the menu itself, so the keeper and the file are back at the defaults too.
        // Restoring applies whatever the case before had changed, which is why the record is
        // cleared next.
        menu_.command(MenuCommand::select);
        window_.settings_.clear();
    }
    // After a binding's keys or buttons: the message, what was saved and
    // applied (saved nullptr: nothing, the file as before), and whether the
    // binding still waits for another (the last one refused).
    void expect_binding(const char* message, const char* saved_line, Setting setting, bool refused,
                        const std::string& before) {
        // Searching backwards from position 0 can only match at the start, so this compares the
        // beginning of the message and leaves its rest open.
        EXPECT_EQ(menu_.message().rfind(message, 0), 0U) << menu_.message();
        if (saved_line == nullptr) {
            EXPECT_EQ(file_, before) << message;
            EXPECT_TRUE(window_.settings_.empty()) << message;
        } else {
            EXPECT_TRUE(saved(saved_line)) << saved_line << ": " << file_;
            // Exactly one entry: keys refused on the way to the accepted one must not have applied
            // anything. This relies on the record having been cleared by open_at_defaults.
            EXPECT_EQ(window_.settings_, std::vector<Setting>{setting}) << saved_line;
        }
        EXPECT_EQ(menu_.capturing(), refused) << message;
    }
};

std::vector<std::string> labels(const std::vector<MenuRow>& rows) {
    std::vector<std::string> result;
    for (const MenuRow& row : rows) result.push_back(row.label);
    return result;
}

// All the steps run on one open menu, so each starts from the row and page the one before left;
// adding or moving a step shifts those after it.
TEST_F(MenuTest, KeysAndButtonsWalkThePages) {
    menu_.open();
    EXPECT_EQ(menu_.title(), "KESTRAVON settings");
    EXPECT_EQ(labels(menu_.rows()),
              (std::vector<std::string>{"Window size", "Scaling", "Full screen", "Display look", "CRT scanlines",
                                        "CRT glow", "Volume", "Mute", "Speaker sound", "Reduce flashing",
                                        "First-run hint", "Keys",
                                        "Gamepad buttons", "Restore defaults", "Close"}));
    struct Step {
        // Left empty for steps that only walk to the next row of interest.
        const char* what;
        std::function<void(Menu&)> press;
        const char* title;  // nullptr: closed
        const char* row;
    };
    const auto key = [](SDL_Scancode k) { return [k](Menu& m) { m.key(k); }; };
    const auto button = [](int b) { return [b](Menu& m) { m.pad_button(b); }; };
    const Step steps[] = {
        {"Up from the first row goes round", key(SDL_SCANCODE_UP), "KESTRAVON settings", "Close"},
        {"Down goes round again", key(SDL_SCANCODE_DOWN), "KESTRAVON settings", "Window size"},
        {"keypad 2 is a key of the stick's down", key(SDL_SCANCODE_KP_2), "KESTRAVON settings", "Scaling"},
        {"the d-pad", button(SDL_CONTROLLER_BUTTON_DPAD_UP), "KESTRAVON settings", "Window size"},
        {"", key(SDL_SCANCODE_UP), "KESTRAVON settings", "Close"},
        {"", key(SDL_SCANCODE_UP), "KESTRAVON settings", "Restore defaults"},
        {"", key(SDL_SCANCODE_UP), "KESTRAVON settings", "Gamepad buttons"},
        {"", key(SDL_SCANCODE_UP), "KESTRAVON settings", "Keys"},
        {"Enter opens a page", key(SDL_SCANCODE_RETURN), "Keys", "up"},
        {"Esc goes back to the page's row", key(SDL_SCANCODE_ESCAPE), "KESTRAVON settings", "Keys"},
        {"", key(SDL_SCANCODE_DOWN), "KESTRAVON settings", "Gamepad buttons"},
        {"A opens a page", button(SDL_CONTROLLER_BUTTON_A), "Gamepad buttons", "fire1"},
        {"B goes back", button(SDL_CONTROLLER_BUTTON_B), "KESTRAVON settings", "Gamepad buttons"},
        {"Esc on the first page closes", key(SDL_SCANCODE_ESCAPE), nullptr, ""},
    };
    for (const Step& step : steps) {
        step.press(menu_);
        // A step that closes the menu has no row left to compare.
        if (step.title == nullptr) {
            EXPECT_FALSE(menu_.is_open()) << step.what;
            continue;
        }
        ASSERT_TRUE(menu_.is_open()) << step.what;
        EXPECT_EQ(menu_.title(), step.title) << step.what;
        EXPECT_EQ(menu_.rows()[static_cast<std::size_t>(menu_.selected())].label, step.row) << step.what;
    }
    // The menu's own key and the pad's Guide close it from any page.
    menu_.open();
    menu_.key(SDL_SCANCODE_F1);
    EXPECT_FALSE(menu_.is_open());
    menu_.open();
    go_to("Keys");
    // Opens the Keys page first, so that Guide is seen to close the whole menu from there, where B
    // would only go back a page.
    menu_.command(MenuCommand::select);
    menu_.pad_button(SDL_CONTROLLER_BUTTON_GUIDE);
    EXPECT_FALSE(menu_.is_open());
    // Nothing is cleared in this test, so this covers the whole walk: opening, moving, changing
    // pages and closing must neither apply nor save.
    EXPECT_TRUE(window_.settings_.empty());
    EXPECT_TRUE(file_.empty()) << "nothing changed, nothing saved";
}

TEST_F(MenuTest, EachSettingIsAppliedAtOnceAndSaved) {
    struct Case {
        const char* row;
        std::vector<MenuCommand> commands;
        Setting applied;
        const char* value;
        const char* saved;
    };
    using C = MenuCommand;
    // Left and right stop at the ends while select goes round. The window size starts at 0, as
    // large as fits: five times right stops at 4, but five times select passes 1, 2, 3 and 4 and
    // comes back to 0. Volume starts at 50 and moves by 10, so two steps left give 30.
    const std::vector<Case> cases = {
        {"Window size", {C::right}, Setting::scale, "320x240", "scale = 1"},
        {"Window size", {C::right, C::right, C::right, C::right, C::right}, Setting::scale, "1280x960", "scale = 4"},
        {"Window size", {C::select, C::select, C::select, C::select, C::select}, Setting::scale, "as large as fits",
         "scale = 0"},
        {"Scaling", {C::select}, Setting::scaling, "whole", "scaling = whole"},
        {"Scaling", {C::right, C::right, C::right, C::left}, Setting::scaling, "whole", "scaling = whole"},
        {"Full screen", {C::select}, Setting::fullscreen, "on", "fullscreen = yes"},
        {"Display look", {C::right, C::right}, Setting::display_look, "crt", "display-look = crt"},
        {"CRT scanlines", {C::right, C::right}, Setting::crt_scanlines, "50%", "crt-scanlines = 50"},
        {"CRT glow", {C::left, C::left, C::left, C::left}, Setting::crt_glow, "0%", "crt-glow = 0"},
        {"Volume", {C::right}, Setting::volume, "60%", "volume = 60"},
        {"Volume", {C::left, C::left}, Setting::volume, "30%", "volume = 30"},
        {"Mute", {C::right}, Setting::mute, "on", "mute = yes"},
        {"Speaker sound", {C::select}, Setting::speaker_filter, "filtered", "speaker-filter = yes"},
        {"Reduce flashing", {C::select}, Setting::reduce_flashing, "on", "reduce-flashing = yes"},
        {"First-run hint", {C::left}, Setting::first_run_hint, "off", "first-run-hint = no"},
    };
    for (const Case& c : cases) {
        // The menu, the keeper and the file are shared by all the cases, so each one has to start
        // from the defaults for its count of steps to come out.
        open_at_defaults();
        go_to(c.row);
        for (const MenuCommand command : c.commands) menu_.command(command);
        EXPECT_EQ(value(), c.value) << c.row;
        EXPECT_TRUE(saved(c.saved)) << c.row << ": " << file_;
        // Has to stop the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(window_.settings_.empty()) << c.row;
        EXPECT_EQ(window_.settings_.back(), c.applied) << c.row;
        // The whole text can be compared because the file began empty and holds only what the menu
        // wrote; a file with lines of its own keeps their order instead, as in MenuOverAFile.
        EXPECT_EQ(settings_text(window_.last_), file_) << c.row << ": applied as saved";
    }
    // A step past the end changes nothing, and nothing is applied again.
    const std::size_t applied = window_.settings_.size();
    // Follows on from the last case, which left the first-run hint selected and already off, so
    // one more step left has nowhere to go.
    menu_.command(MenuCommand::left);
    EXPECT_EQ(window_.settings_.size(), applied);
}

TEST_F(MenuTest, ANewKeyIsTakenOrRefusedWithItsReason) {
    struct Case {
        const char* action;
        std::vector<SDL_Scancode> pressed;
        const char* message;  // the start of the message after the last key
        const char* saved;    // nullptr: the keys are as they were
        bool refused = false; // the last key refused: the binding waits for another
    };
    // A new key replaces the action's whole list: fire1 may take Right Shift, one of its own keys,
    // and is then bound to that alone. A refused key leaves the binding waiting, so of Space, F1
    // and End only End is saved. While it waits, keys lose their use in the menu: F1 does not
    // close it, Up does not move the selection, and Esc keeps the old keys.
    const std::vector<Case> cases = {
        {"fire1", {SDL_SCANCODE_PAGEDOWN}, "fire1: PageDown", "key.fire1 = PageDown"},
        {"fire1", {SDL_SCANCODE_RSHIFT}, "fire1: Right Shift", "key.fire1 = Right Shift"},
        {"fire1", {SDL_SCANCODE_Q}, "'Q' is a key the game reads. Press another key (Esc: keep Right Shift, Insert",
         nullptr, true},
        {"fire1", {SDL_SCANCODE_F10}, "'F10' is bound to both fire1 and mute. Press another key", nullptr, true},
        {"down", {SDL_SCANCODE_UP}, "'Up' is bound to both up and down", nullptr, true},
        {"fire1", {SDL_SCANCODE_SPACE, SDL_SCANCODE_F1, SDL_SCANCODE_END}, "fire1: End", "key.fire1 = End"},
        {"fire1", {SDL_SCANCODE_Q, SDL_SCANCODE_ESCAPE}, "fire1 kept: Right Shift, Insert, Keypad 0", nullptr},
        {"menu", {SDL_SCANCODE_F2}, "menu: F2", "key.menu = F2"},
    };
    for (const Case& c : cases) {
        open_at_defaults();
        // Taken after the defaults are restored, since restoring may itself write the file; a
        // refused key is then measured against this text.
        const std::string before = file_;
        go_to("Keys");
        menu_.command(MenuCommand::select);
        go_to(c.action);
        menu_.command(MenuCommand::select);
        EXPECT_EQ(menu_.message().rfind("Press the new key for " + std::string(c.action), 0), 0U) << menu_.message();
        for (const SDL_Scancode key : c.pressed) menu_.key(key);
        expect_binding(c.message, c.saved, Setting::keys, c.refused, before);
        // Ends a binding that still waits after a refusal, so that the next case's keys work the
        // menu again and are not taken as a new binding.
        menu_.key(SDL_SCANCODE_ESCAPE);
    }
}

TEST_F(MenuTest, ANewGamepadButtonIsTakenOrRefusedWithItsReason) {
    struct Case {
        const char* role;
        std::vector<int> pressed;
        const char* message;
        const char* saved;
        bool refused = false;
    };
    // Triggers are passed as button numbers too, but may only fire: the right trigger is taken for
    // fire1 and refused for enter. Guide plays the part Esc has for keys: A is refused for esc,
    // the binding waits on, and Guide then keeps back.
    const std::vector<Case> cases = {
        {"fire2", {SDL_CONTROLLER_BUTTON_LEFTSTICK}, "fire2: leftstick", "pad.fire2 = leftstick"},
        {"fire1", {pad_right_trigger}, "fire1: righttrigger", "pad.fire1 = righttrigger"},
        {"enter", {pad_right_trigger}, "a trigger can only fire, not type a key ('righttrigger'). Press another button",
         nullptr, true},
        {"fire1", {SDL_CONTROLLER_BUTTON_X}, "gamepad button 'x' is bound to both fire1 and x", nullptr, true},
        {"esc", {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_GUIDE}, "esc kept: back", nullptr},
    };
    for (const Case& c : cases) {
        open_at_defaults();
        const std::string before = file_;
        go_to("Gamepad buttons");
        menu_.pad_button(SDL_CONTROLLER_BUTTON_A);
        go_to(c.role);
        // This press only starts the binding and is not itself taken as the new button; the
        // buttons of the case come after it.
        menu_.pad_button(SDL_CONTROLLER_BUTTON_A);
        for (const int button : c.pressed) menu_.pad_button(button);
        expect_binding(c.message, c.saved, Setting::pad, c.refused, before);
        menu_.key(SDL_SCANCODE_ESCAPE);
    }
}

// A settings file with a few changes; restoring the defaults applies only
// what changed and keeps what the menu does not set.
class MenuOverAFile : public MenuTest {
protected:
    // The text goes to the base class, so it is in place before the keeper is built. It mixes
    // settings the menu offers with raw-screenshots, which it does not, and its scale of 9 is
    // beyond the 4 the window allows.
    MenuOverAFile() : MenuTest("volume = 20\nraw-screenshots = yes\nkey.pause = F5\nscale = 9\n") {}
};

TEST_F(MenuOverAFile, RestoreDefaultsAppliesWhatChangedAndKeepsTheRest) {
    menu_.open();
    EXPECT_EQ(value(), "2880x2160") << "the file's scale, larger than the desktop";
    // The step counts from the largest size allowed, not from the file's value: 9 is first brought
    // down to 4, then one step left gives 3, which is 960x720.
    menu_.command(MenuCommand::left);
    EXPECT_EQ(value(), "960x720") << "down from the largest that fits";
    go_to("Restore defaults");
    menu_.command(MenuCommand::select);
    EXPECT_EQ(menu_.message(), "Every setting is back to its default");
    // The first scale comes from the step left, the other three from the restore, which skips
    // settings already at their default, such as mute. Raw screenshots are not among them, as the
    // menu leaves that setting alone.
    EXPECT_EQ(window_.settings_, (std::vector<Setting>{Setting::scale, Setting::scale, Setting::volume, Setting::keys}));
    Settings expected;
    expected.raw_screenshots = true;
    // Saved on top of the file: its own lines changed in place, read back as the defaults plus its own.
    EXPECT_EQ(file_, "volume = 50\nraw-screenshots = yes\nkey.pause = Pause, F9\nscale = 0\n");
    Settings read;
    // An empty result means that parsing had nothing to report on any line, so the saved text can
    // be read back in full.
    EXPECT_TRUE(parse_settings(file_, read).empty()) << file_;
    EXPECT_EQ(settings_text(read), settings_text(expected));
}

TEST_F(MenuTest, OnlyTheOfferedSettingsAreOnTheFirstPage) {
    // A second menu on the same keeper and window, given a list of settings to offer; the pages,
    // Restore defaults and Close are there whatever the list holds.
    Menu menu(keeper_, window_, {Setting::volume, Setting::mute});
    menu.open();
    EXPECT_EQ(labels(menu.rows()),
              (std::vector<std::string>{"Volume", "Mute", "Keys", "Gamepad buttons", "Restore defaults", "Close"}));
    // Up from Volume, the first row, goes round to Close, then to Restore defaults, then to
    // Gamepad buttons.
    menu.command(MenuCommand::up);
    menu.command(MenuCommand::up);
    menu.command(MenuCommand::up);
    menu.command(MenuCommand::select);
    EXPECT_EQ(menu.title(), "Gamepad buttons");
    menu.command(MenuCommand::back);
    // Going back must find the row the page was opened from in the shortened list too, where it is
    // the fourth row and not the thirteenth.
    EXPECT_EQ(menu.rows()[static_cast<std::size_t>(menu.selected())].label, "Gamepad buttons");
}

}  // namespace
}  // namespace kestravon::host::sdl
