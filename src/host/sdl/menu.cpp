/*
 * Runs a settings menu of three pages, whose state is a page, a selected row, a capture mode and a
 * message. key and pad_button turn presses into commands that move the selection, change a value
 * or open a page; while capture_ is set, a press is a candidate for a binding instead. page_rows
 * rebuilds the row list on each use, so the texts from rows and the actions on selected_ share one
 * order. Edits reach the SettingsKeeper first, and the MenuTarget is then told to apply what is
 * stored.
 */
#include "host/sdl/menu.h"

#include <algorithm>
#include <array>

namespace kestravon::host::sdl {

namespace {

constexpr int volume_step = 10;  // also the CRT look's strengths

std::string off_on(bool on) { return on ? "on" : "off"; }

std::string size_text(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string_view label(Setting setting) {
    constexpr std::array<std::string_view, 11> labels{
        "Window size", "Scaling", "Full screen",   "Display look",    "CRT scanlines", "CRT glow",
        "Volume",      "Mute",    "Speaker sound", "Reduce flashing", "First-run hint"};
    // The setting's number is the index, so the labels have to follow the order of the enum. The
    // two binding settings have no label and must not be passed.
    return labels[static_cast<std::size_t>(setting)];
}

// The values a setting steps through, by index.
int value_count(Setting setting, int largest_scale) {
    switch (setting) {
        // Scale 0, no fixed scale, counts as a value too: a largest scale of 4 gives five values,
        // 0 to 4.
        case Setting::scale: return largest_scale + 1;
        case Setting::scaling: return static_cast<int>(scaling_names.size());
        case Setting::display_look: return static_cast<int>(display_look_names.size());
        case Setting::volume:
        case Setting::crt_scanlines:
        // Both ends count: 0, 10 and so on to 100 are 11 values.
        case Setting::crt_glow: return 100 / volume_step + 1;
        default: return 2;
    }
}

int value_index(Setting setting, const Settings& s) {
    switch (setting) {
        case Setting::scale: return s.scale;
        case Setting::scaling: return static_cast<int>(s.scaling);
        case Setting::fullscreen: return s.fullscreen;
        case Setting::display_look: return static_cast<int>(s.display_look);
        // Rounds to the nearest step, as a stored value need not be a multiple of 10: 47 gives (47
        // + 5) / 10 = 5, and 44 gives 4.
        case Setting::volume: return (s.volume + volume_step / 2) / volume_step;
        case Setting::crt_scanlines: return (s.crt.scanlines + volume_step / 2) / volume_step;
        case Setting::crt_glow: return (s.crt.glow + volume_step / 2) / volume_step;
        case Setting::mute: return s.mute;
        case Setting::speaker_filter: return s.speaker_filter;
        case Setting::reduce_flashing: return s.reduce_flashing;
        case Setting::first_run_hint: return s.first_run_hint;
        // Bindings are lists without a position in a row of values; they are changed through the
        // capture methods.
        case Setting::keys:
        case Setting::pad: break;
    }
    return 0;
}

// The inverse of value_index for a value on a step. An off-step percentage is replaced by a
// multiple of 10: from 47 (index 5), one step right stores 60.
void set_value(Setting setting, int index, Settings& s) {
    switch (setting) {
        case Setting::scale:
            // The chosen scale is the window's size from now on, also in the next run.
            s.scale = index;
            // Without this, choosing scale 0 would go on showing the remembered size, because
            // value_text falls back to window_width.
            s.window_width = s.window_height = 0;
            break;
        case Setting::scaling: s.scaling = static_cast<Scaling>(index); break;
        case Setting::fullscreen: s.fullscreen = index != 0; break;
        case Setting::display_look: s.display_look = static_cast<DisplayLook>(index); break;
        case Setting::volume: s.volume = index * volume_step; break;
        case Setting::crt_scanlines: s.crt.scanlines = index * volume_step; break;
        case Setting::crt_glow: s.crt.glow = index * volume_step; break;
        case Setting::mute: s.mute = index != 0; break;
        case Setting::speaker_filter: s.speaker_filter = index != 0; break;
        case Setting::reduce_flashing: s.reduce_flashing = index != 0; break;
        case Setting::first_run_hint: s.first_run_hint = index != 0; break;
        case Setting::keys:
        case Setting::pad: break;
    }
}

std::string value_text(Setting setting, const Settings& s) {
    switch (setting) {
        case Setting::scale:
            // A chosen scale takes precedence over a remembered window size: scale 3 shows
            // 960x720.
            if (s.scale > 0) return size_text(320 * s.scale, 240 * s.scale);
            if (s.window_width > 0) return size_text(s.window_width, s.window_height);
            return "as large as fits";
        case Setting::scaling: return std::string(scaling_names[static_cast<std::size_t>(s.scaling)]);
        case Setting::fullscreen: return off_on(s.fullscreen);
        case Setting::display_look: return std::string(display_look_names[static_cast<std::size_t>(s.display_look)]);
        case Setting::volume: return std::to_string(s.volume) + "%";
        case Setting::crt_scanlines: return std::to_string(s.crt.scanlines) + "%";
        case Setting::crt_glow: return std::to_string(s.crt.glow) + "%";
        case Setting::mute: return off_on(s.mute);
        case Setting::speaker_filter: return s.speaker_filter ? "filtered" : "ideal";
        case Setting::reduce_flashing: return off_on(s.reduce_flashing);
        case Setting::first_run_hint: return off_on(s.first_run_hint);
        case Setting::keys:
        case Setting::pad: break;
    }
    return {};
}

// Bindings are compared as lists because value_text gives an empty string for them. For the rest
// the text is enough, and for the scale it is better than the number: two settings with scale 0
// but different window sizes do differ.
bool differs(Setting setting, const Settings& a, const Settings& b) {
    if (setting == Setting::keys) return a.keys.keys != b.keys.keys;
    if (setting == Setting::pad) return a.pad.inputs != b.pad.inputs;
    return value_text(setting, a) != value_text(setting, b);
}

std::string or_none(std::string list) { return list.empty() ? "(none)" : list; }

}  // namespace

// The two binding settings are left out because they have pages of their own; restore_defaults
// adds them itself.
std::vector<Setting> all_menu_settings() {
    return {Setting::scale,          Setting::scaling,         Setting::fullscreen,    Setting::display_look,
            Setting::crt_scanlines,  Setting::crt_glow,        Setting::volume,        Setting::mute,
            Setting::speaker_filter, Setting::reduce_flashing, Setting::first_run_hint};
}

Menu::Menu(SettingsKeeper& settings, MenuTarget& target, std::vector<Setting> offered)
    : settings_(settings), target_(target), offered_(std::move(offered)) {}

void Menu::open() {
    open_ = true;
    // A capture left pending would make command ignore the menu's input.
    capture_ = Capture::none;
    show_page(Page::settings, 0);
}

const std::string& Menu::title() const {
    // Static, so the returned reference stays valid after the call. The order has to match Page.
    static const std::array<std::string, 3> titles{"KESTRAVON settings", "Keys", "Gamepad buttons"};
    return titles[static_cast<std::size_t>(page_)];
}

// The one source of row order. A row's index holds the number of its Setting, KeyAction or
// PadRole, depending on the kind, and is cast back by whoever reads it.
std::vector<Menu::Row> Menu::page_rows() const {
    std::vector<Row> rows;
    switch (page_) {
        case Page::settings:
            for (const Setting setting : offered_) rows.push_back({Row::Kind::setting, static_cast<int>(setting)});
            // The page rows follow directly after the offered settings; back computes their
            // positions from offered_.size(), so a row put in between has to be counted there too.
            rows.push_back({Row::Kind::keys_page});
            rows.push_back({Row::Kind::pad_page});
            rows.push_back({Row::Kind::restore});
            rows.push_back({Row::Kind::close});
            break;
        case Page::keys:
            for (int a = 0; a < key_action_count; ++a) rows.push_back({Row::Kind::key_action, a});
            rows.push_back({Row::Kind::back});
            break;
        case Page::pad:
            for (int r = 0; r < pad_role_count; ++r) rows.push_back({Row::Kind::pad_role, r});
            rows.push_back({Row::Kind::back});
            break;
    }
    return rows;
}

std::vector<MenuRow> Menu::rows() const {
    const Settings& s = settings_.settings();
    std::vector<MenuRow> rows;
    // One MenuRow for each Row, in the same order, so a position in the result is also a value of
    // selected_.
    for (const Row& row : page_rows()) {
        switch (row.kind) {
            case Row::Kind::setting: {
                const auto setting = static_cast<Setting>(row.index);
                rows.push_back({std::string(label(setting)), value_text(setting, s)});
                break;
            }
            case Row::Kind::keys_page: rows.push_back({"Keys", ""}); break;
            case Row::Kind::pad_page: rows.push_back({"Gamepad buttons", ""}); break;
            case Row::Kind::restore: rows.push_back({"Restore defaults", ""}); break;
            case Row::Kind::close: rows.push_back({"Close", ""}); break;
            case Row::Kind::back: rows.push_back({"Back", ""}); break;
            case Row::Kind::key_action: {
                const auto action = static_cast<KeyAction>(row.index);
                rows.push_back({std::string(key_action_name(action)), or_none(key_list_text(s.keys.of(action)))});
                break;
            }
            case Row::Kind::pad_role: {
                const auto role = static_cast<PadRole>(row.index);
                rows.push_back({std::string(pad_role_name(role)), or_none(pad_list_text(s.pad.of(role)))});
                break;
            }
        }
    }
    return rows;
}

// Tries three things in order: a pending capture, the fixed menu keys, then the player's bindings.
// The fixed keys come before the bindings, so the menu can still be worked whatever the stick is
// bound to.
void Menu::key(SDL_Scancode key) {
    if (capture_ == Capture::key) {
        capture_key(key);
        return;
    }
    if (capture_ == Capture::pad) {
        // While a gamepad button is awaited the keyboard can only cancel; other keys are swallowed
        // so that they do not move the selection.
        if (key == SDL_SCANCODE_ESCAPE) keep_binding();
        return;
    }
    switch (key) {
        case SDL_SCANCODE_UP: command(MenuCommand::up); return;
        case SDL_SCANCODE_DOWN: command(MenuCommand::down); return;
        case SDL_SCANCODE_LEFT: command(MenuCommand::left); return;
        case SDL_SCANCODE_RIGHT: command(MenuCommand::right); return;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
        case SDL_SCANCODE_SPACE: command(MenuCommand::select); return;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_BACKSPACE: command(MenuCommand::back); return;
        default: break;
    }
    // Reached only by keys without a fixed meaning above: an arrow key bound to fire1 still moves
    // through the menu.
    const auto action = bound_action(settings_.settings().keys, key);
    if (!action) return;
    switch (*action) {
        case KeyAction::up: command(MenuCommand::up); break;
        case KeyAction::down: command(MenuCommand::down); break;
        case KeyAction::left: command(MenuCommand::left); break;
        case KeyAction::right: command(MenuCommand::right); break;
        case KeyAction::fire1: command(MenuCommand::select); break;
        case KeyAction::fire2: command(MenuCommand::back); break;
        // Closes from whichever page is shown, where back would go up only one page.
        case KeyAction::menu: close(); break;
        default: break;
    }
}

void Menu::pad_button(int input) {
    // During a capture B and the d-pad are candidates like other buttons, so this has to come
    // before their menu meanings.
    if (capture_ == Capture::pad) {
        capture_pad(input);
        return;
    }
    if (capture_ == Capture::key) {
        if (input == SDL_CONTROLLER_BUTTON_B) keep_binding();
        return;
    }
    // The pad's meanings in the menu are fixed and do not look at the player's pad bindings.
    switch (input) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: command(MenuCommand::up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: command(MenuCommand::down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: command(MenuCommand::left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: command(MenuCommand::right); break;
        case SDL_CONTROLLER_BUTTON_A:
        case SDL_CONTROLLER_BUTTON_START: command(MenuCommand::select); break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: command(MenuCommand::back); break;
        case SDL_CONTROLLER_BUTTON_GUIDE: close(); break;
        default: break;
    }
}

void Menu::command(MenuCommand command) {
    // Ignoring commands during a capture keeps selected_ on the row being bound, which the capture
    // methods read to learn what to bind.
    if (!open_ || capture_ != Capture::none) return;
    switch (command) {
        case MenuCommand::up: move(-1); break;
        case MenuCommand::down: move(1); break;
        case MenuCommand::left: change_value(-1, false); break;
        case MenuCommand::right: change_value(1, false); break;
        case MenuCommand::select: select(); break;
        case MenuCommand::back: back(); break;
    }
}

void Menu::show_page(Page page, int selected) {
    page_ = page;
    selected_ = selected;
    // Comes last because the message is chosen from the new page and row.
    explain_row();
}

void Menu::move(int step) {
    const int count = static_cast<int>(page_rows().size());
    // Adding count keeps the remainder from going negative. With 15 rows, up from row 0 gives (0 -
    // 1 + 15) % 15 = 14, the last row.
    selected_ = (selected_ + step + count) % count;
    explain_row();
}

// Left and right step through a setting's values and stop at the ends;
// Enter goes round.
void Menu::change_value(int step, bool wrap) {
    const Row row = page_rows()[static_cast<std::size_t>(selected_)];
    // Left and Right do nothing on rows that open a page, restore, close or bind.
    if (row.kind != Row::Kind::setting) return;
    const auto setting = static_cast<Setting>(row.index);
    // Taking at least 1 keeps scales 0 and 1 on offer even if the target reports 0.
    const int count = value_count(setting, std::max(1, target_.largest_scale()));
    // A stored scale can be larger than now fits: with scale 6 and a largest of 4, count is 5 and
    // the step starts from 4.
    const int now = std::min(value_index(setting, settings_.settings()), count - 1);
    // At volume 100% the index is 10 of 11 values: Enter gives (10 + 1 + 11) % 11 = 0, while Right
    // is clamped and stays at 10.
    const int next = wrap ? (now + step + count) % count : std::clamp(now + step, 0, count - 1);
    // At an end nothing is stored or applied. The second test lets a cut-down value through: a
    // stored 6 limited to 4 still has to be written as 4, though next equals now.
    if (next == now && value_index(setting, settings_.settings()) == now) return;
    change(setting, [&](Settings& s) { set_value(setting, next, s); });
}

void Menu::select() {
    const Row row = page_rows()[static_cast<std::size_t>(selected_)];
    switch (row.kind) {
        case Row::Kind::setting: change_value(1, true); break;
        case Row::Kind::keys_page: show_page(Page::keys, 0); break;
        case Row::Kind::pad_page: show_page(Page::pad, 0); break;
        case Row::Kind::restore: restore_defaults(); break;
        case Row::Kind::close: close(); break;
        case Row::Kind::back: back(); break;
        case Row::Kind::key_action:
            // Nothing is changed yet. The next press arrives through key and goes to capture_key,
            // with the selection still on this row.
            capture_ = Capture::key;
            message_ = "Press the new key for " + binding_name() + " (Esc: keep " + binding_list() + ")";
            break;
        case Row::Kind::pad_role:
            capture_ = Capture::pad;
            message_ = "Press the new button for " + binding_name() + " (Esc or Guide: keep " + binding_list() + ")";
            break;
    }
}

void Menu::back() {
    switch (page_) {
        case Page::settings: close(); break;
        // Returns to the row the page was opened from: with 11 settings offered, "Keys" is row 11
        // and "Gamepad buttons" row 12.
        case Page::keys: show_page(Page::settings, static_cast<int>(offered_.size())); break;
        case Page::pad: show_page(Page::settings, static_cast<int>(offered_.size()) + 1); break;
    }
}

// The name of the action or role being bound, and its keys or buttons.
std::string Menu::binding_name() const {
    // Meant for binding rows only: a row that is not a key action has its index read as a PadRole.
    // The callers are select on such a row and the methods that end or refuse a capture.
    const Row row = page_rows()[static_cast<std::size_t>(selected_)];
    if (row.kind == Row::Kind::key_action) return std::string(key_action_name(static_cast<KeyAction>(row.index)));
    return std::string(pad_role_name(static_cast<PadRole>(row.index)));
}

std::string Menu::binding_list() const {
    const Row row = page_rows()[static_cast<std::size_t>(selected_)];
    const Settings& s = settings_.settings();
    if (row.kind == Row::Kind::key_action) return or_none(key_list_text(s.keys.of(static_cast<KeyAction>(row.index))));
    return or_none(pad_list_text(s.pad.of(static_cast<PadRole>(row.index))));
}

// Ends either kind of capture without touching the settings, so the list in the message is the old
// one.
void Menu::keep_binding() {
    capture_ = Capture::none;
    message_ = binding_name() + " kept: " + binding_list();
}

// The new key replaces the action's keys. A key that cannot be bound, or
// that another action has, is refused with the reason, and the next key is
// taken; Esc keeps the keys as they were.
void Menu::capture_key(SDL_Scancode key) {
    if (key == SDL_SCANCODE_ESCAPE) {
        keep_binding();
        return;
    }
    const auto action = static_cast<KeyAction>(page_rows()[static_cast<std::size_t>(selected_)].index);
    // The change is tried on a copy, so a refused key leaves the stored bindings as they were.
    KeyBindings bindings = settings_.settings().keys;
    // Done before the clash check, so the action's former keys no longer count. Even an action
    // that had several keys is left with this one.
    bindings.of(action) = {key};
    auto refusal = key_refusal(key);
    if (!refusal) {
        // Asked only if the key itself may be bound, so the reason shown for a key the game reads
        // is that one and not a clash.
        if (const auto clash = key_clash(bindings)) refusal = clash->message;
    }
    if (refusal) {
        message_ = *refusal + ". Press another key (Esc: keep " + binding_list() + ")";
        // capture_ stays set, which is what makes the next key another try.
        return;
    }
    capture_ = Capture::none;
    change(Setting::keys, [&](Settings& s) { s.keys = bindings; });
    // Built after the change, so binding_list reads the new key back from the settings.
    message_ = binding_name() + ": " + binding_list();
}

// The same for a gamepad button; Guide keeps the buttons as they were.
void Menu::capture_pad(int input) {
    // Handled before the bindings are looked at, so Guide cannot be bound from the menu.
    if (input == SDL_CONTROLLER_BUTTON_GUIDE) {
        keep_binding();
        return;
    }
    const auto role = static_cast<PadRole>(page_rows()[static_cast<std::size_t>(selected_)].index);
    PadBindings bindings = settings_.settings().pad;
    bindings.of(role) = {input};
    auto refusal = pad_refusal(role, input);
    if (!refusal) {
        // With the default bindings, giving the right trigger to fire2 passes pad_refusal but is
        // refused here, because fire1 has it.
        if (const auto clash = pad_clash(bindings)) refusal = clash->message;
    }
    if (refusal) {
        message_ = *refusal + ". Press another button (Esc or Guide: keep " + binding_list() + ")";
        return;
    }
    capture_ = Capture::none;
    change(Setting::pad, [&](Settings& s) { s.pad = bindings; });
    message_ = binding_name() + ": " + binding_list();
}

// Everything the menu sets back to its default (screenshots stay as they
// are: the menu does not set them); only what changed is applied.
void Menu::restore_defaults() {
    // A copy, not a reference: the settings are overwritten below and the old values are needed to
    // find out what changed.
    const Settings before = settings_.settings();
    Settings defaults;
    defaults.raw_screenshots = before.raw_screenshots;
    // Replaced in one edit before anything is applied, so each apply call sees the complete
    // defaults and not a mixture.
    settings_.change([&](Settings& s) { s = defaults; });
    // Goes through the full list and not offered_, since settings that this menu does not show are
    // reset as well.
    std::vector<Setting> all = all_menu_settings();
    all.push_back(Setting::keys);
    all.push_back(Setting::pad);
    for (const Setting setting : all) {
        if (differs(setting, before, settings_.settings())) target_.apply(setting, settings_.settings());
    }
    message_ = "Every setting is back to its default";
}

void Menu::change(Setting setting, const std::function<void(Settings&)>& edit) {
    // Stored first, because apply is handed the settings as the keeper now holds them.
    settings_.change(edit);
    target_.apply(setting, settings_.settings());
}

void Menu::explain_row() {
    // Overwrites the previous message, so the outcome of a binding or a restore stays readable
    // only until the selection moves or a page is shown.
    switch (page_rows()[static_cast<std::size_t>(selected_)].kind) {
        case Row::Kind::setting: message_ = "Left, Right or Enter: change"; break;
        case Row::Kind::keys_page: message_ = "Enter: the keys of the stick and of the window"; break;
        case Row::Kind::pad_page: message_ = "Enter: what the gamepad's buttons do"; break;
        case Row::Kind::restore: message_ = "Enter: every setting back to its default"; break;
        case Row::Kind::close: message_ = "Enter or Esc: back to the game"; break;
        case Row::Kind::back: message_ = "Enter or Esc: back to the settings"; break;
        case Row::Kind::key_action: message_ = "Enter, then the new key"; break;
        case Row::Kind::pad_role: message_ = "Enter, then the new button"; break;
    }
}

}  // namespace kestravon::host::sdl
