#include "host/sdl/settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <type_traits>

#include "host/output_file.h"
#include "host/platform.h"
#include "host/sdl/name_list.h"
#include "host/user_words.h"

namespace kestravon::host::sdl {

namespace {

constexpr std::string_view header =
    "# KESTRAVON settings. The game saves them here when they change in the window\n"
    "# (the menu, F1; F10, F11, the window's size); command-line options override them\n"
    "# for one run.\n"
    "# Key names are SDL's (\"Up\", \"Keypad 8\", \"Right Shift\"); gamepad buttons are\n"
    "# a, b, x, y, back, start, leftshoulder, rightshoulder, leftstick, rightstick,\n"
    "# lefttrigger and righttrigger (for fire only). Edit it while the game is closed.\n";

std::string yes_no(bool value) { return value ? "yes" : "no"; }

std::optional<bool> parse_yes_no(std::string_view text) {
    if (text == "yes") return true;
    if (text == "no") return false;
    return std::nullopt;
}

// WIDTHxHEIGHT
bool parse_size(std::string_view text, Settings& settings) {
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto w = parse_whole_number(text.substr(0, x), 320, 100000);
    const auto h = parse_whole_number(text.substr(x + 1), 240, 100000);
    if (!w || !h) return false;
    settings.window_width = static_cast<int>(*w);
    settings.window_height = static_cast<int>(*h);
    return true;
}

// One "name = value" line; the reason when it is not good.
std::optional<std::string> apply_line(std::string_view name, std::string_view value, Settings& s) {
    const auto flag = [&](bool& field) -> std::optional<std::string> {
        const auto parsed = parse_yes_no(value);
        if (!parsed) return std::string(name) + ": '" + std::string(value) + "' is neither yes nor no";
        field = *parsed;
        return std::nullopt;
    };
    const auto number = [&](int& field, int min, int max) -> std::optional<std::string> {
        const auto parsed = parse_whole_number(value, min, max);
        if (!parsed) {
            return std::string(name) + ": '" + std::string(value) + "' is not a whole number from " +
                   std::to_string(min) + " to " + std::to_string(max);
        }
        field = static_cast<int>(*parsed);
        return std::nullopt;
    };
    const auto choice = [&](auto& field, const auto& names) -> std::optional<std::string> {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (value != names[i]) continue;
            field = static_cast<std::remove_reference_t<decltype(field)>>(i);
            return std::nullopt;
        }
        return std::string(name) + ": '" + std::string(value) + "' is none of " +
               joined_names({names.begin(), names.end()});
    };
    if (name == "scale") return number(s.scale, 0, 16);
    if (name == "scaling") return choice(s.scaling, scaling_names);
    if (name == "display-look") return choice(s.display_look, display_look_names);
    if (name == "crt-scanlines") return number(s.crt.scanlines, 0, 100);
    if (name == "crt-glow") return number(s.crt.glow, 0, 100);
    if (name == "first-run-hint") return flag(s.first_run_hint);
    if (name == "window-size") {
        if (value.empty()) {
            s.window_width = s.window_height = 0;
            return std::nullopt;
        }
        if (parse_size(value, s)) return std::nullopt;
        return "window-size: '" + std::string(value) + "' is not WIDTHxHEIGHT of at least 320x240";
    }
    if (name == "fullscreen") return flag(s.fullscreen);
    if (name == "volume") return number(s.volume, 0, 100);
    if (name == "mute") return flag(s.mute);
    if (name == "speaker-filter") return flag(s.speaker_filter);
    if (name == "reduce-flashing") return flag(s.reduce_flashing);
    if (name == "raw-screenshots") return flag(s.raw_screenshots);
    std::string error;
    for (int a = 0; a < key_action_count; ++a) {
        const auto action = static_cast<KeyAction>(a);
        if (name != "key." + std::string(key_action_name(action))) continue;
        const auto keys = parse_key_list(value, error);
        if (!keys) return std::string(name) + ": " + error;
        s.keys.of(action) = *keys;
        return std::nullopt;
    }
    for (int r = 0; r < pad_role_count; ++r) {
        const auto role = static_cast<PadRole>(r);
        if (name != "pad." + std::string(pad_role_name(role))) continue;
        const auto inputs = parse_pad_list(role, value, error);
        if (!inputs) return std::string(name) + ": " + error;
        s.pad.of(role) = *inputs;
        return std::nullopt;
    }
    return "unknown setting '" + std::string(name) + "'";
}

// The line on which a setting was last given, for a clash found afterwards.
int line_of(std::string_view text, std::string_view setting) {
    int line = 0, found = 0;
    std::istringstream lines{std::string(text)};
    for (std::string row; std::getline(lines, row);) {
        ++line;
        const std::string_view name = trimmed(std::string_view(row).substr(0, row.find('=')));
        if (name == setting) found = line;
    }
    return found;
}

class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}
    std::string name() const override { return path_; }

    bool load(std::optional<std::string>& text, std::string& error) override {
        std::error_code code;
        const auto status = std::filesystem::status(platform::file_path(path_), code);
        if (status.type() == std::filesystem::file_type::not_found) return true;
        if (status.type() != std::filesystem::file_type::regular) {
            error = code ? "cannot be read: " + code.message() : "is not a file";
            return false;
        }
        std::ifstream in(platform::file_path(path_), std::ios::binary);
        std::ostringstream content;
        if (!in || !(content << in.rdbuf())) {
            error = "cannot be read";
            return false;
        }
        text = content.str();
        return true;
    }

    bool save(const std::string& text, std::string& error) override {
        if (path_.empty()) {
            error = "there is no folder for them (neither XDG_CONFIG_HOME nor HOME is set)";
            return false;
        }
        std::error_code code;
        const auto folder = platform::file_path(path_).parent_path();
        if (!folder.empty()) std::filesystem::create_directories(folder, code);
        OutputFile file(path_);
        file.write(text);
        if (file.commit()) return true;
        error = file.error();
        return false;
    }

private:
    std::string path_;
};

}  // namespace

bool given(const Options& options, std::string_view name) {
    return std::find(options.given.begin(), options.given.end(), name) != options.given.end();
}

std::optional<SettingsProblem> parse_settings(std::string_view text, Settings& settings) {
    int number = 0;
    std::istringstream lines{std::string(text)};
    for (std::string row; std::getline(lines, row);) {
        ++number;
        std::string_view line = row;
        if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trimmed(line);
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return SettingsProblem{number, "expected NAME = VALUE"};
        if (auto reason = apply_line(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)), settings)) {
            return SettingsProblem{number, *reason};
        }
    }
    const auto clash_problem = [text](const Clash& clash, const std::string& prefix) {
        const int line = std::max(line_of(text, prefix + std::string(clash.first)),
                                  line_of(text, prefix + std::string(clash.second)));
        return SettingsProblem{line, clash.message};
    };
    if (const auto clash = key_clash(settings.keys)) return clash_problem(*clash, "key.");
    if (const auto clash = pad_clash(settings.pad)) return clash_problem(*clash, "pad.");
    return std::nullopt;
}

std::string settings_text(const Settings& s) {
    std::string text(header);
    text += "\nscale = " + std::to_string(s.scale) + "\n";
    text += "window-size = ";
    if (s.window_width > 0) text += std::to_string(s.window_width) + "x" + std::to_string(s.window_height);
    text += "\nfullscreen = " + yes_no(s.fullscreen) + "\n";
    text += "volume = " + std::to_string(s.volume) + "\n";
    text += "mute = " + yes_no(s.mute) + "\n";
    text += "speaker-filter = " + yes_no(s.speaker_filter) + "\n";
    text += "reduce-flashing = " + yes_no(s.reduce_flashing) + "\n";
    text += "raw-screenshots = " + yes_no(s.raw_screenshots) + "\n";
    text += "scaling = " + std::string(scaling_names[static_cast<std::size_t>(s.scaling)]) + "\n";
    text += "display-look = " + std::string(display_look_names[static_cast<std::size_t>(s.display_look)]) + "\n";
    text += "crt-scanlines = " + std::to_string(s.crt.scanlines) + "\n";
    text += "crt-glow = " + std::to_string(s.crt.glow) + "\n";
    text += "first-run-hint = " + yes_no(s.first_run_hint) + "\n\n";
    for (int a = 0; a < key_action_count; ++a) {
        const auto action = static_cast<KeyAction>(a);
        text += "key." + std::string(key_action_name(action)) + " = " + key_list_text(s.keys.of(action)) + "\n";
    }
    text += "\n";
    for (int r = 0; r < pad_role_count; ++r) {
        const auto role = static_cast<PadRole>(r);
        text += "pad." + std::string(pad_role_name(role)) + " = " + pad_list_text(s.pad.of(role)) + "\n";
    }
    return text;
}

Options with_settings(const Options& command_line, const Settings& s) {
    Options options = command_line;
    if (!given(options, "--scale")) options.scale = s.scale;
    if (!given(options, "--fullscreen")) options.fullscreen = s.fullscreen;
    if (!given(options, "--volume")) options.volume = s.volume;
    if (!given(options, "--speaker-filter")) options.speaker_filter = s.speaker_filter;
    if (!given(options, "--reduce-flashing")) options.reduce_flashing = s.reduce_flashing;
    if (!given(options, "--raw-screenshots")) options.raw_screenshots = s.raw_screenshots;
    return options;
}

std::unique_ptr<SettingsStore> settings_file(const std::string& path) { return std::make_unique<SettingsFile>(path); }

SettingsKeeper::SettingsKeeper(std::unique_ptr<SettingsStore> store, std::ostream& warnings)
    : store_(std::move(store)), warnings_(warnings) {
    std::optional<std::string> text;
    std::string error;
    const auto refuse = [&](const std::string& where, const std::string& reason) {
        warnings_ << "kestravon: " << where << ": " << reason
                  << "; the game runs on the default settings and leaves the file as it is\n";
        may_save_ = false;
    };
    if (!store_->load(text, error)) {
        refuse(store_->name(), error);
        return;
    }
    if (!text) return;
    Settings loaded;
    if (const auto problem = parse_settings(*text, loaded)) {
        refuse(store_->name() + ":" + std::to_string(problem->line), problem->reason);
        return;
    }
    settings_ = loaded;
    saved_text_ = *text;
}

void SettingsKeeper::change(const std::function<void(Settings&)>& edit) {
    edit(settings_);
    if (!may_save_) return;
    const std::string text = settings_text(settings_);
    if (text == saved_text_) return;
    std::string error;
    if (store_->save(text, error)) {
        saved_text_ = text;
    } else if (!warned_) {
        warned_ = true;
        warnings_ << "kestravon: the settings are not saved: " << error << "\n";
    }
}

}  // namespace kestravon::host::sdl
