#pragma once
// The window's settings, kept between runs in one small text file of
// "name = value" lines (the settings file's format is in docs/controls.md).
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/options.h"
#include "host/sdl/display_look.h"
#include "host/sdl/key_bindings.h"
#include "host/sdl/pad_bindings.h"
#include "host/sdl/scaling.h"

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

// Reads a settings text over the defaults; a line that does not parse, or
// bindings that clash, give the problem (and the settings are then unusable).
std::optional<SettingsProblem> parse_settings(std::string_view text, Settings& settings);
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
// each change. A file that cannot be read or does not parse gives one
// warning naming the file (and line); the run then uses the defaults and
// never writes over the file. A save that fails warns once; the game goes on.
class SettingsKeeper {
public:
    SettingsKeeper(std::unique_ptr<SettingsStore> store, std::ostream& warnings);

    const Settings& settings() const { return settings_; }
    void change(const std::function<void(Settings&)>& edit);

private:
    std::unique_ptr<SettingsStore> store_;
    std::ostream& warnings_;
    Settings settings_;
    std::string saved_text_;  // what the store holds
    bool may_save_ = true;
    bool warned_ = false;
};

}  // namespace kestravon::host::sdl
