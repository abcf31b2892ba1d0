#pragma once
// The window's settings, kept between runs in one small text file of
// "name = value" lines (the settings file's format is in docs/controls.md).
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/run/options.h"
#include "host/sdl/display/display_look.h"
#include "host/sdl/display/scaling.h"
#include "host/sdl/input/key_bindings.h"
#include "host/sdl/input/pad_bindings.h"

namespace kestravon::host::sdl {

struct Settings {
    int scale = 0;                            // 0: as large as fits
    int window_width = 0, window_height = 0;  // the size the player gave the window (0: none)
    bool fullscreen = false;
    int volume = 50;
    bool mute = false;
    bool speaker_filter = false;
    bool reduce_flashing = false;
    bool raw_screenshots = false;
    Scaling scaling = Scaling::fill;
    DisplayLook display_look = DisplayLook::monitor;
    CrtStrength crt;  // the CRT look's scanlines and glow
    bool first_run_hint = true;
    KeyBindings keys = default_key_bindings();
    PadBindings pad = default_pad_bindings();
};

struct SettingsProblem {
    int line = 0;
    std::string reason;
};

// Reads a settings text over the defaults: every good line counts; a line
// that does not parse, or a binding that clashes with one given before it
// (the default then stays), is skipped and gives a problem, in line order.
std::vector<SettingsProblem> parse_settings(std::string_view text, Settings& settings);
std::string settings_text(const Settings& settings);

// Whether the command line gave the option ("--scale").
bool given(const Options& options, std::string_view name);

// The options of this run: the settings, except where the command line gave
// an option, which wins for this run.
Options with_settings(const Options& command_line, const Settings& settings);

// Where the settings are kept: a file here; the browser's storage in the page.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // How messages name the place.
    virtual std::string name() const = 0;
    // The stored text; empty when nothing is stored yet. False with the
    // reason in error when it cannot be read.
    virtual bool load(std::optional<std::string>& text, std::string& error) = 0;
    // Replaces what is stored, never leaving it half written.
    virtual bool save(const std::string& text, std::string& error) = 0;
};

// The file at path (its folder made when needed), written atomically.
std::unique_ptr<SettingsStore> settings_file(const std::string& path);

// The settings of a run: loaded once, changed by the window, saved after
// each change. A bad line gives one warning naming the file and line and is
// skipped; the file is still saved, bad lines and all. A file that cannot be
// read gives one warning; the run then uses the defaults and never writes
// over it. A save writes this window's changes on top of the file as it is
// then (another window may have saved since); one that fails warns once and
// the game goes on.
class SettingsKeeper {
public:
    SettingsKeeper(std::unique_ptr<SettingsStore> store, std::ostream& warnings);

    const Settings& settings() const { return settings_; }
    // The first problem of the stored settings in two short lines, for the
    // window to show; empty when there was none.
    const std::vector<std::string>& note() const { return note_; }
    void change(const std::function<void(Settings&)>& edit);

private:
    // How many bad lines are warned about one by one.
    static constexpr std::size_t warned_lines = 10;

    std::unique_ptr<SettingsStore> store_;
    std::ostream& warnings_;
    Settings settings_;
    std::vector<std::pair<std::string, std::string>> changes_;  // this window's: name, value
    std::vector<std::string> note_;
    bool may_save_ = true;
    bool warned_ = false;
};

}  // namespace kestravon::host::sdl
