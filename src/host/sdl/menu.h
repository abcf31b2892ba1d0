#pragma once
// The window's menu: every setting of the window on one page, the keys and
// the gamepad buttons on a page each, worked with the keyboard or a gamepad.
// A change is applied to the window at once and saved as the window keys
// save theirs. This is the menu's content and behaviour; menu_panel.h draws it.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "host/sdl/settings.h"

namespace kestravon::host::sdl {

// What a change in the menu touched.
enum class Setting {
    scale,
    scaling,
    fullscreen,
    display_look,
    crt_scanlines,
    crt_glow,
    volume,
    mute,
    speaker_filter,
    reduce_flashing,
    first_run_hint,
    keys,
    pad,
};

// Every setting of the first page, in its order.
std::vector<Setting> all_menu_settings();

// The window's side of the menu.
class MenuTarget {
public:
    virtual ~MenuTarget() = default;
    // Puts the changed setting into effect.
    virtual void apply(Setting setting, const Settings& settings) = 0;
    // The largest window scale (times 320x240) that fits the desktop.
    virtual int largest_scale() const = 0;
};

enum class MenuCommand { up, down, left, right, select, back };

// A row as it is drawn: "Volume", "50%".
struct MenuRow {
    std::string label, value;
};

class Menu {
public:
    // offered: the settings on the first page (others are kept as they are).
    Menu(SettingsKeeper& settings, MenuTarget& target, std::vector<Setting> offered = all_menu_settings());

    // Opens at the first page's first row.
    void open();
    void close() { open_ = false; }
    bool is_open() const { return open_; }

    // A key pressed while the menu is open: the new key of a binding being
    // changed, else a command (the arrows and the keys bound to the stick's
    // directions move and change, Enter, Space or fire 1 select, Esc,
    // Backspace or fire 2 go back, the menu's own key closes it).
    void key(SDL_Scancode key);
    // A gamepad button (pad_bindings.h's inputs): the new button of a binding
    // being changed, else a command (d-pad, A or Start select, B or Back go
    // back, Guide closes).
    void pad_button(int input);
    void command(MenuCommand command);

    // What the panel shows.
    const std::string& title() const;
    std::vector<MenuRow> rows() const;
    int selected() const { return selected_; }
    // The selected binding waits for its new key or button.
    bool capturing() const { return capture_ != Capture::none; }
    // Under the rows: how to use the row, a binding's prompt, or why a key
    // was refused.
    const std::string& message() const { return message_; }

private:
    enum class Page { settings, keys, pad };
    struct Row {
        enum class Kind { setting, keys_page, pad_page, restore, close, back, key_action, pad_role } kind;
        int index = 0;  // the Setting, KeyAction or PadRole
    };
    enum class Capture { none, key, pad };

    std::vector<Row> page_rows() const;
    void show_page(Page page, int selected);
    void move(int step);
    void change_value(int step, bool wrap);
    void select();
    void back();
    std::string binding_name() const;
    std::string binding_list() const;
    void capture_key(SDL_Scancode key);
    void capture_pad(int input);
    void keep_binding();
    void restore_defaults();
    void change(Setting setting, const std::function<void(Settings&)>& edit);
    void explain_row();

    SettingsKeeper& settings_;
    MenuTarget& target_;
    std::vector<Setting> offered_;
    bool open_ = false;
    Page page_ = Page::settings;
    int selected_ = 0;
    Capture capture_ = Capture::none;
    std::string message_;
};

}  // namespace kestravon::host::sdl
