/*
 * Reads, merges and writes the player's settings as lines of "name = value" text. parse_settings
 * turns text into a Settings value plus a list of problem lines, and settings_entries turns a
 * Settings value back into name and value pairs, which both settings_text and
 * SettingsKeeper::change build on. SettingsKeeper loads once through a SettingsStore when
 * constructed, then on a change loads the text again and puts just the changed names into it, so
 * comments and unknown lines survive. The names and value spellings in apply_line and
 * settings_entries must agree, or a saved file would not read back.
 */
#include "host/sdl/settings.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <type_traits>

#include "host/platform/output_file.h"
#include "host/platform/platform.h"
#include "host/platform/text_file.h"
#include "host/run/user_words.h"
#include "host/sdl/name_list.h"

namespace kestravon::host::sdl {

namespace {

// Each line begins with '#', so setting_line drops it on the next load; a line without it would be
// read as a setting or reported as a problem.
constexpr std::string_view header =
    "# KESTRAVON settings. The game saves them here when they change in the window\n"
    "# (the menu, F1; F10, F11, the window's size); command-line options override them\n"
    "# for one run.\n"
    "# Key names are SDL's (\"Up\", \"Keypad 8\", \"Right Shift\"); gamepad buttons are\n"
    "# a, b, x, y, back, start, leftshoulder, rightshoulder, leftstick, rightstick,\n"
    "# lefttrigger and righttrigger (for fire only). Edit it while the game is closed.\n";

std::string yes_no(bool value) { return value ? "yes" : "no"; }

// Matches exactly, so "Yes" or "1" gives nullopt and the caller reports the line.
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
    // Both numbers are checked before either field is set, so "800x10", whose height is below 240,
    // leaves the earlier size whole.
    if (!w || !h) return false;
    settings.window_width = static_cast<int>(*w);
    settings.window_height = static_cast<int>(*h);
    return true;
}

// One "name = value" line; the reason when it is not good.
std::optional<std::string> apply_line(std::string_view name, std::string_view value, Settings& s) {
    // The three helpers below share one contract: nullopt means the field was set, a string is the
    // reason it was not, and then the field keeps its earlier value.
    const auto flag = [&](bool& field) -> std::optional<std::string> {
        const auto parsed = parse_yes_no(value);
        if (!parsed) return std::string(name) + ": " + quoted_word(value) + " is neither yes nor no";
        field = *parsed;
        return std::nullopt;
    };
    const auto number = [&](int& field, int min, int max) -> std::optional<std::string> {
        const auto parsed = parse_whole_number(value, min, max);
        if (!parsed) {
            return std::string(name) + ": " + quoted_word(value) + " is not a whole number from " +
                   std::to_string(min) + " to " + std::to_string(max);
        }
        field = static_cast<int>(*parsed);
        return std::nullopt;
    };
    // The position of the word in names becomes the enum value, so the names must stand in the
    // order of the enumerators, counted from 0. settings_entries indexes the same arrays the other
    // way round.
    const auto choice = [&](auto& field, const auto& names) -> std::optional<std::string> {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (value != names[i]) continue;
            // field is a reference here, so decltype(field) is a reference type too; it has to be
            // stripped to name the enum for the cast.
            field = static_cast<std::remove_reference_t<decltype(field)>>(i);
            return std::nullopt;
        }
        return std::string(name) + ": " + quoted_word(value) + " is none of " +
               joined_names({names.begin(), names.end()});
    };
    if (name == "scale") return number(s.scale, 0, 16);
    if (name == "scaling") return choice(s.scaling, scaling_names);
    if (name == "display-look") return choice(s.display_look, display_look_names);
    if (name == "crt-scanlines") return number(s.crt.scanlines, 0, 100);
    if (name == "crt-glow") return number(s.crt.glow, 0, 100);
    if (name == "first-run-hint") return flag(s.first_run_hint);
    if (name == "window-size") {
        // An empty value is valid and means no stored size. settings_entries writes it that way
        // when the width is 0, so the pair 0 and 0 survives a save and a load.
        if (value.empty()) {
            s.window_width = s.window_height = 0;
            return std::nullopt;
        }
        if (parse_size(value, s)) return std::nullopt;
        return "window-size: " + quoted_word(value) + " is not WIDTHxHEIGHT of at least 320x240";
    }
    if (name == "fullscreen") return flag(s.fullscreen);
    if (name == "volume") return number(s.volume, 0, 100);
    if (name == "mute") return flag(s.mute);
    if (name == "speaker-filter") return flag(s.speaker_filter);
    if (name == "reduce-flashing") return flag(s.reduce_flashing);
    if (name == "raw-screenshots") return flag(s.raw_screenshots);
    std::string error;
    // Bindings have no fixed list of names here: each action's name is put after "key." and
    // compared, so a new action is understood as soon as key_action_count and key_action_name
    // cover it. The pad loop below works alike.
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
        // The role is passed along with the value because what a role accepts can differ: the file
        // header allows the triggers for fire only.
        const auto inputs = parse_pad_list(role, value, error);
        if (!inputs) return std::string(name) + ": " + error;
        s.pad.of(role) = *inputs;
        return std::nullopt;
    }
    return "unknown setting " + quoted_word(name);
}

// The name a line sets, and its value, with any comment left out; empty
// names for a blank or comment line; nullopt for a line without "=".
struct SettingLine {
    std::string_view name, value;
};
// The comment is cut first, so '#' can't be part of a value. "volume = 40 # quiet" gives the name
// "volume" and the value "40". The views point into the caller's text, which must outlive them.
std::optional<SettingLine> setting_line(std::string_view line) {
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trimmed(line);
    if (line.empty()) return SettingLine{};
    // Only the first '=' splits the line; a later one stays in the value.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return SettingLine{trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))};
}

// Calls each(number, line) for each line of text, from 1.
template <typename Each>
void for_each_line(std::string_view text, Each each) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // Without a newline end is npos, and substr then takes all that is left. A newline at the
        // very end starts no further line: "a\n\nb\n" gives 1 "a", 2 "" and 3 "b".
        each(++number, text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
}

// Each setting as "name = value" would give it, in the file's order.
std::vector<std::pair<std::string, std::string>> settings_entries(const Settings& s) {
    std::vector<std::pair<std::string, std::string>> entries = {
        {"scale", std::to_string(s.scale)},
        {"window-size",
         s.window_width > 0 ? std::to_string(s.window_width) + "x" + std::to_string(s.window_height) : ""},
        {"fullscreen", yes_no(s.fullscreen)},
        {"volume", std::to_string(s.volume)},
        {"mute", yes_no(s.mute)},
        {"speaker-filter", yes_no(s.speaker_filter)},
        {"reduce-flashing", yes_no(s.reduce_flashing)},
        {"raw-screenshots", yes_no(s.raw_screenshots)},
        {"scaling", std::string(scaling_names[static_cast<std::size_t>(s.scaling)])},
        {"display-look", std::string(display_look_names[static_cast<std::size_t>(s.display_look)])},
        {"crt-scanlines", std::to_string(s.crt.scanlines)},
        {"crt-glow", std::to_string(s.crt.glow)},
        {"first-run-hint", yes_no(s.first_run_hint)},
    };
    for (int a = 0; a < key_action_count; ++a) {
        const auto action = static_cast<KeyAction>(a);
        entries.emplace_back("key." + std::string(key_action_name(action)), key_list_text(s.keys.of(action)));
    }
    for (int r = 0; r < pad_role_count; ++r) {
        const auto role = static_cast<PadRole>(r);
        entries.emplace_back("pad." + std::string(pad_role_name(role)), pad_list_text(s.pad.of(role)));
    }
    return entries;
}

std::string entry_line(std::string_view name, std::string_view value) {
    return std::string(name) + " = " + std::string(value) + "\n";
}

// Undoes bindings that clash, the one given last first, until none do; each
// undone binding is a problem on its line. given: the line that set each
// binding ("key.up"), 0 when it was not given.
void undo_clashes(Settings& settings, std::map<std::string, int, std::less<>>& given,
                  std::vector<SettingsProblem>& problems) {
    // Supplies the bindings to fall back on. The loop ends only if these defaults don't clash
    // among themselves, because every pass puts one binding back to its default.
    const Settings defaults;
    for (;;) {
        auto clash = key_clash(settings.keys);
        std::string prefix = "key.";
        // Pad clashes are looked for once the keys have none. The comma keeps both assignments
        // under the if, so the prefix always fits the clash that is used.
        if (!clash) clash = pad_clash(settings.pad), prefix = "pad.";
        if (!clash) return;
        std::string first = prefix + std::string(clash->first), second = prefix + std::string(clash->second);
        // operator[] adds a missing binding with 0, so a default counts as older than any line of
        // the file and the line the player wrote is the one undone.
        const std::string& last = given[first] >= given[second] ? first : second;
        problems.push_back({given[last], clash->message});
        // The binding is a default from now on; with its old line number kept, it could be picked
        // and reported again in place of the other one.
        given[last] = 0;
        for (int a = 0; a < key_action_count; ++a) {
            const auto action = static_cast<KeyAction>(a);
            if (last == "key." + std::string(key_action_name(action)))
                settings.keys.of(action) = defaults.keys.of(action);
        }
        for (int r = 0; r < pad_role_count; ++r) {
            const auto role = static_cast<PadRole>(r);
            if (last == "pad." + std::string(pad_role_name(role))) settings.pad.of(role) = defaults.pad.of(role);
        }
    }
}

// The text with each change in place of the line that last set it, or added
// at the end; every other line as it was.
std::string with_changes(std::string_view text, const std::vector<std::pair<std::string, std::string>>& changes) {
    std::vector<std::string_view> lines;
    // The keys are views into text, not copies, so text must stay alive and unchanged through the
    // whole function.
    std::map<std::string_view, std::size_t> last_line;
    for_each_line(text, [&](int, std::string_view line) {
        if (const auto setting = setting_line(line); setting && !setting->name.empty()) {
            // Taken before the push_back, so the size is this line's own index. A repeated name
            // overwrites the index: the last line wins here because it also wins in
            // parse_settings, and changing an earlier one would have no effect.
            last_line[setting->name] = lines.size();
        }
        lines.push_back(line);
    });
    std::vector<std::string> replaced(lines.begin(), lines.end());
    std::string added;
    for (const auto& [name, value] : changes) {
        const auto found = last_line.find(name);
        if (found == last_line.end()) {
            added += entry_line(name, value);
        } else {
            replaced[found->second] = entry_line(name, value);
            // The newline from entry_line is taken off because the merge below adds one to each
            // line.
            replaced[found->second].pop_back();
        }
    }
    std::string merged;
    // The last line gets a newline even if the text had none, so that the added entries start on a
    // line of their own.
    for (const std::string& line : replaced) merged += line + "\n";
    return merged + added;
}

class SettingsFile final : public SettingsStore {
public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}
    std::string name() const override { return path_; }

    // Three outcomes: true with text set, true with text unset for a missing file, and false with
    // error set when the file could not be read. Callers rely on the difference, as a missing file
    // may be created but an unreadable one must be left alone.
    bool load(std::optional<std::string>& text, std::string& error) override {
        TextFile file = read_text_file(platform::file_path(path_), settings_size_limit);
        if (file.missing) return true;
        text = std::move(file.text);
        error = file.error;
        return text.has_value();
    }

    bool save(const std::string& text, std::string& error) override {
        if (path_.empty()) {
            error = "there is no folder for them (neither XDG_CONFIG_HOME nor HOME is set)";
            return false;
        }
        std::error_code code;
        const auto folder = platform::file_path(path_).parent_path();
        // create_directories also returns false when the folder already exists, so only false
        // together with an error code is a failure. A bare file name has no parent folder and
        // skips this.
        if (!folder.empty() && !std::filesystem::create_directories(folder, code) && code) {
            error = "cannot make the folder " + quoted_word(platform::file_name(folder)) + ": " + code.message();
            return false;
        }
        OutputFile file(path_, Writing::gathered, OutputFile::Kind::durable);
        file.write(text);
        // The result of the whole write is judged here, at commit, and not at the write call.
        if (file.commit()) return true;
        error = file.error();
        return false;
    }

private:
    // Empty when no settings folder could be found; save then refuses with a message.
    std::string path_;
};

}  // namespace

// Names are compared with their dashes, as in "--scale".
bool given(const Options& options, std::string_view name) {
    return std::find(options.given.begin(), options.given.end(), name) != options.given.end();
}

std::vector<SettingsProblem> parse_settings(std::string_view text, Settings& settings) {
    std::vector<SettingsProblem> problems;
    std::map<std::string, int, std::less<>> given;  // the line of each binding
    for_each_line(text, [&](int number, std::string_view line) {
        const auto setting = setting_line(line);
        if (!setting) return problems.push_back({number, "expected NAME = VALUE"});
        if (setting->name.empty()) return;
        // Settings change line by line, so a bad line costs only itself, and for a repeated name
        // the last good line counts.
        if (auto reason = apply_line(setting->name, setting->value, settings)) {
            return problems.push_back({number, *reason});
        }
        if (setting->name.starts_with("key.") || setting->name.starts_with("pad.")) {
            // Recorded only after the line was accepted, which keeps a clash from being reported
            // on a line that already has a problem. A repeat replaces the number with that of the
            // line now in force.
            given[std::string(setting->name)] = number;
        }
    });
    // Has to wait until all lines are applied: two bindings may clash halfway through the text and
    // no longer do so once a later line moves one of them.
    undo_clashes(settings, given, problems);
    // One problem per line at most: a clash is found on a line that parsed.
    std::sort(problems.begin(), problems.end(),
              [](const SettingsProblem& a, const SettingsProblem& b) { return a.line < b.line; });
    return problems;
}

std::string settings_text(const Settings& s) {
    std::string text(header);
    text += "\n";
    for (const auto& [name, value] : settings_entries(s)) {
        // A value-initialised KeyAction or PadRole is 0, the first one settings_entries lists, so
        // each name matches once, at the start of its group.
        if (name == "key." + std::string(key_action_name(KeyAction{})) ||
            name == "pad." + std::string(pad_role_name(PadRole{}))) {
            text += "\n";  // a blank line before the keys and before the pad
        }
        text += entry_line(name, value);
    }
    return text;
}

// An option given on the command line wins; otherwise the setting replaces whatever value
// command_line held. The result is a copy, so nothing from the command line gets into the settings
// that are saved.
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
    const std::string name = shown_text(store_->name());
    if (!store_->load(text, error)) {
        warnings_ << "kestravon: " << name << ": " << error
                  << "; the game runs on the default settings and leaves the file as it is\n";
        note_ = {"Settings not read: defaults in use", error};
        // Stops change from saving, since a file that could not be read might otherwise be
        // replaced by one built from the defaults.
        may_save_ = false;
        return;
    }
    // No file yet: the settings stay as they are, without a warning.
    if (!text) return;
    const std::vector<SettingsProblem> problems = parse_settings(*text, settings_);
    for (std::size_t i = 0; i < problems.size() && i < warned_lines; ++i) {
        warnings_ << "kestravon: " << name << ":" << problems[i].line << ": " << problems[i].reason
                  << "; the line is skipped\n";
    }
    if (problems.size() > warned_lines) {
        warnings_ << "kestravon: " << name << ": " << problems.size() - warned_lines << " more lines are skipped\n";
    }
    // The note has room for one problem, the first; parse_settings sorted them by line.
    if (!problems.empty()) {
        note_ = {"Settings: line " + std::to_string(problems[0].line) + " skipped", problems[0].reason};
    }
}

// The edit always takes effect in memory, even when saving is off or fails. What differs between
// the entries before and after it is what gets saved, so edit need not say what it touched.
void SettingsKeeper::change(const std::function<void(Settings&)>& edit) {
    const auto before = settings_entries(settings_);
    edit(settings_);
    const auto after = settings_entries(settings_);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i] == before[i]) continue;
        const auto same_name = [&](const auto& change) { return change.first == after[i].first; };
        // changes_ holds each changed name once with its latest value and is kept after a save.
        // Volume going 50, 60, 50 ends as an entry of 50, which is needed to overwrite the 60
        // already in the file. Keeping them also means that a failed save is tried again with the
        // next call.
        const auto earlier = std::find_if(changes_.begin(), changes_.end(), same_name);
        if (earlier == changes_.end()) {
            changes_.push_back(after[i]);
        } else {
            earlier->second = after[i].second;
        }
    }
    if (!may_save_ || changes_.empty()) return;
    // On top of the file as it is now: another window may have saved since.
    std::optional<std::string> text;
    std::string error;
    if (store_->load(text, error)) {
        // Only names changed in this run are put over the loaded text, so another window's other
        // changes stay. With no file, the full text with its header is written.
        const std::string saved = text ? with_changes(*text, changes_) : settings_text(settings_);
        // When the text already says the same, nothing is written. An unset text never equals
        // saved, so a missing file does get created.
        if (text == saved || store_->save(saved, error)) return;
    } else {
        error = shown_text(store_->name()) + ": " + error;
    }
    // One warning per run is enough; without the flag, each later change would repeat it while the
    // cause lasts.
    if (!warned_) {
        warned_ = true;
        warnings_ << "kestravon: the settings are not saved: " << error << "\n";
    }
}

}  // namespace kestravon::host::sdl
