// The command line: a small hand-written parser over a table of options.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/platform/platform.h"
#include "host/run/options.h"
#include "host/run/user_words.h"
#include "host/run/version.h"

namespace kestravon::host {

namespace {

// One row of the table: what the help shows and how the value is stored. apply is a plain function
// pointer; the setters below take the target field as a template argument, so one function
// template serves many options without captured state.
struct OptionRule {
    OptionInfo info;
    std::string_view expected;  // what a good value looks like, for the error line
    // Stores the value; false when it is not a good one.
    bool (*apply)(Options&, std::string_view value);
};

// The bounds are part of the instantiation, so each row states its own range, which has to agree
// with the row's help and expected texts. A bad value leaves the field as it was.
template <int Options::*field, int min, int max>
bool set_number(Options& options, std::string_view text) {
    const auto value = parse_whole_number(text, min, max);
    if (value) options.*field = static_cast<int>(*value);
    return value.has_value();
}

// The value is ignored: parse_command_line has already refused "--mute=x" for an option without a
// value name. As this cannot fail, flag rows leave their expected text empty.
template <bool Options::*field>
bool set_flag(Options& options, std::string_view) {
    options.*field = true;
    return true;
}

// Only an empty name is refused, as in "--trace=". Whether the file can be opened is not tested
// here.
template <std::string Options::*field>
bool set_file(Options& options, std::string_view text) {
    options.*field = std::string(text);
    return !text.empty();
}

// The parsed optional is stored directly, so a bad value leaves max_ms empty.
bool set_max_ms(Options& options, std::string_view text) {
    options.max_ms = parse_whole_number(text, 1, max_script_ms);
    return options.max_ms.has_value();
}

// A decimal number such as "2", "0.5" or "1.5e1", as std::from_chars reads
// it (which some standard libraries lack for doubles): the form is checked
// here and the value, correctly rounded, comes from strtod in the C locale.
std::optional<double> parse_decimal(std::string_view text) {
    std::size_t at = 0;
    // Steps over at most one character, and only if it is one of chars; a second sign therefore
    // stays and fails a later check.
    const auto skip = [&](std::string_view chars) {
        if (at < text.size() && chars.find(text[at]) != std::string_view::npos) ++at;
    };
    const auto digits = [&] {
        const std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - start;
    };
    skip("-");
    std::size_t mantissa = digits();
    if (at < text.size() && text[at] == '.') {
        ++at;
        mantissa += digits();
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, while ".", "-" and an
    // empty text stop here.
    if (mantissa == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        skip("+-");
        if (digits() == 0) return std::nullopt;
    }
    // Anything left over makes the text invalid. For "1.5e1" the mantissa counts 2 digits and the
    // exponent 1, at reaches 5, the size, and the value is 15; for "2x" it stops at 1.
    if (at != text.size()) return std::nullopt;
    // strtod needs a terminating zero, which a string_view does not promise, hence the copy. By
    // itself it would also take "inf", "0x10" and leading blanks, which the checks above have
    // turned away.
    return std::strtod(std::string(text).c_str(), nullptr);
}

bool parse_speed(Options& options, std::string_view text) {
    const auto speed = parse_decimal(text);
    // parse_decimal accepts a minus sign and huge exponents, so it is this range that refuses "-1"
    // and "1e999", which strtod turns into infinity. Both ends are allowed.
    if (!speed || !(*speed >= 0.01 && *speed <= 100.0)) return false;
    options.speed = *speed;
    return true;
}

bool parse_clock(Options& options, std::string_view text) {
    const auto clock = parse_clock_text(text);
    if (clock) options.clock_hundredths = *clock;
    return clock.has_value();
}

// WHEN:FILE, WHEN a number of ms, a waypoint name or "end".
template <std::vector<ShotRequest> Options::*list>
bool parse_shot(Options& options, std::string_view text) {
    // The first colon divides the two parts, so the file name may contain further colons but WHEN
    // may not. "end:a:b.png" gives the file "a:b.png".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    const std::string_view when = text.substr(0, colon);
    ShotRequest shot;
    shot.file = std::string(text.substr(colon + 1));
    // Exactly one of at_ms, waypoint and at_end is set by this chain. A number is tried first,
    // then a waypoint name, and "end" last; anything else is refused before the request is added
    // to the list.
    if (const auto ms = parse_whole_number(when, 0, max_script_ms)) {
        shot.at_ms = *ms;
    } else if (is_waypoint_name(when)) {
        shot.waypoint = std::string(when);
    } else if (when == "end") {
        shot.at_end = true;
    } else {
        return false;
    }
    (options.*list).push_back(std::move(shot));
    return true;
}

constexpr std::string_view a_file = "a file name";

// Holds --help and --version too, which parse_command_line handles itself and which have no row in
// option_table. The text opens with a line break, which leaves a blank line after the last option.
constexpr std::string_view usage_controls = R"(
  -h, --help              show this text
  --version               show the version

Controls (keys and pad buttons can be rebound in the menu or the settings file):
  stick (steer the cross)   arrow keys or numeric keypad; gamepad left stick or d-pad
  fire button 1             Right Shift, Insert or keypad 0; left mouse button; gamepad A or right trigger
  fire button 2             Right Alt, Delete or keypad .; right mouse button; gamepad B or left trigger
  release the detonator     X (gamepad X)        emergency fuel   E (gamepad Y)
  leave the planet          Enter (gamepad Start) back to title   Esc (gamepad Back)
  menu  F1 (gamepad Guide, or Back+Start): every setting and binding, saved at once
  fullscreen  F11 or Left Alt+Enter   pause  Pause or F9   mute  F10   screenshot  F12
  closing the window ends the game
A gamepad alone: at the Y/N questions Start is Y and Back is N; at the level
question Start, X, Y, left and right shoulder choose level 1, 3, 5, 7, 9 (Back
is Esc); on the first closing page Start is Space, elsewhere Enter.
)";

// Status 2 is the one set in this file, by failed() and finished(); keep the text in step with
// them.
constexpr std::string_view usage_exit_status = R"(
Exit status: 0 when the game ends (also the window closed or destroyed), 1 when
no window can be opened, 2 for a bad argument or a failed output (also this text
when it cannot be written), 3 when a headless run reaches its time limit, 4 when
the window's display is lost (the X server gone, the connection killed), 70 for
an internal error of the program, 128 + N when it was stopped by signal N (TERM
143, INT 130, HUP 129). On a signal or a lost display every output is finished
first, and one line says why.
)";

// Shared by --shot and --shown, which use the same parser with different lists.
constexpr std::string_view shot_expected = "WHEN:FILE with WHEN a number of ms, a waypoint name or end";

// clang-format off
const std::array<OptionRule, 20> option_table{{
    {{"--fullscreen", Scope::window, Section::window, "", "start in fullscreen at the desktop's size"}, "", set_flag<&Options::fullscreen>},
    {{"--scale", Scope::window, Section::window, "N", "window size N times 320x240 (1..16; default: as large as fits)"},
     "a whole number from 1 to 16", set_number<&Options::scale, 1, 16>},
    {{"--volume", Scope::any, Section::window, "PCT", "sound volume in percent (0..100, default 50; also for --wav)"},
     "a whole number from 0 to 100", set_number<&Options::volume, 0, 100>},
    {{"--mute", Scope::window, Section::window, "", "no sound"}, "", set_flag<&Options::mute>},
    {{"--speaker-filter", Scope::any, Section::window, "", "sound like a small PC speaker (also for --wav)"}, "",
     set_flag<&Options::speaker_filter>},
    {{"--analog", Scope::window, Section::window, "", "steer with a gamepad's stick as it stands, not switch-like"}, "",
     set_flag<&Options::analog>},
    {{"--reduce-flashing", Scope::window, Section::window, "", "soften the flashes of the palette"}, "",
     set_flag<&Options::reduce_flashing>},
    {{"--raw-screenshots", Scope::window, Section::window, "", "F12 saves the game's own 320x200 or 640x400 pixels"}, "",
     set_flag<&Options::raw_screenshots>},
    {{"--speed", Scope::any, Section::window, "X", "game speed factor (0.01..100, default 1)"}, "a number from 0.01 to 100",
     parse_speed},
    {{"--settings", Scope::window, Section::sessions, "FILE", "keep the settings in FILE instead of the usual place"}, a_file,
     set_file<&Options::settings_file>},
    {{"--record", Scope::window, Section::sessions, "FILE", "record the session's input as a replayable input script"}, a_file,
     set_file<&Options::record_file>},
    {{"--replay", Scope::window, Section::sessions, "FILE", "play a recorded session (an input script) back in the window"}, a_file,
     set_file<&Options::replay_file>},
    {{"--trace", Scope::any, Section::sessions, "FILE.jsonl", "write the entries and flight frames as JSON lines"}, a_file,
     set_file<&Options::trace_file>},
    {{"--headless", Scope::any, Section::headless, "", "run without a window"}, "", set_flag<&Options::headless>},
    {{"--clock", Scope::headless, Section::headless, "HH:MM:SS.CC", "time of day at the start, which seeds the game (default 12:00:00.00)"},
     "a time of day such as 12:00:00.00", parse_clock},
    {{"--input", Scope::headless, Section::headless, "FILE", "input script: timed keys, stick and buttons (see the guide under Files)"},
     a_file, set_file<&Options::input_file>},
    {{"--max-ms", Scope::headless, Section::headless, "N", "end with exit status 3 after N ms of machine time"},
     "a whole number of ms from 1 to 1000000000000", set_max_ms},
    {{"--shot", Scope::headless, Section::headless, "WHEN:FILE.png", "screen memory at WHEN: a number of ms, a waypoint name or end; repeatable"},
     shot_expected, parse_shot<&Options::shots>},
    {{"--shown", Scope::headless, Section::headless, "WHEN:FILE.png", "the picture the display showed: its first refresh from WHEN on; repeatable"},
     shot_expected, parse_shot<&Options::shown>},
    {{"--wav", Scope::headless, Section::headless, "FILE.wav", "record the speaker"}, a_file, set_file<&Options::wav_file>},
}};
// clang-format on

const OptionRule* find_option(std::string_view name) {
    // Names must match in full, dashes included: an abbreviation such as "--full" is unknown. The
    // pointer refers to the constant table and stays valid.
    for (const OptionRule& rule : option_table) {
        if (rule.info.name == name) return &rule;
    }
    return nullptr;
}

// Copies only the descriptive part of each row, so users of option_list() do not see the setters.
std::vector<OptionInfo> make_option_list() {
    std::vector<OptionInfo> list;
    for (const OptionRule& rule : option_table) list.push_back(rule.info);
    return list;
}

// The message goes to err and is also kept in printed. The result is a new one, so options parsed
// before the mistake are not handed on.
CommandLine failed(std::ostream& err, const std::string& message) {
    CommandLine result;
    result.printed = "kestravon: " + message + " (see kestravon --help)\n";
    err << result.printed;
    result.exit_status = 2;
    return result;
}

// The text of --help or --version; a text that cannot be written (a full
// disk, a closed pipe) is a failed output.
CommandLine finished(std::ostream& out, std::ostream& err, std::string_view text) {
    // The flush forces the text out now, so that a write error shows in the stream's state before
    // it is tested below.
    out << text << std::flush;
    CommandLine result;
    result.printed = text;
    result.exit_status = 0;
    if (!out) {
        err << "kestravon: cannot write the text: " << std::strerror(errno) << "\n";
        result.exit_status = 2;
    }
    return result;
}

}  // namespace

// Goes through the arguments once from left to right, skipping the program name, and returns at
// the first mistake. Rules about combinations wait until after the loop, so the order of options
// does not matter: "--wav a.wav --headless" is as good as the reverse.
CommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine result;
    Options& options = result.options;
    // Views into argv, whose strings must outlive the call. They are used only to name the culprit
    // in the messages after the loop.
    std::string_view window_option, headless_option;  // the first one of each given
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Ends the parsing at once: arguments after it are not looked at, but a mistake before it
        // has already been reported.
        if (argument == "--help" || argument == "-h") return finished(out, err, usage_text());
        if (argument == "--version") {
            return finished(out, err, "kestravon " + std::string(program_version()) + "\n");
        }
        if (!argument.starts_with("--")) return failed(err, "unexpected argument " + quoted_word(argument));
        const std::size_t equals = argument.find('=');
        // Without an equals sign equals is npos, and substr then gives the whole argument.
        const std::string_view name = argument.substr(0, equals);
        const OptionRule* rule = find_option(name);
        if (rule == nullptr) return failed(err, "unknown option " + quoted_word(name));
        std::string_view value;
        // An empty value name marks a flag. Even "--mute=" is refused, since it is the sign that
        // counts, not the text after it.
        if (rule->info.value_name.empty()) {
            if (equals != std::string_view::npos) return failed(err, std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, and ++i keeps the loop from
            // reading it again as an option. Both "--scale 2" and "--scale=2" arrive here as the
            // value "2".
            value = argv[++i];
        } else {
            return failed(err, std::string(name) + " needs a value (" + std::string(rule->info.value_name) + ")");
        }
        // When an option is repeated, the later value replaces the earlier one, except for --shot
        // and --shown, which add to their lists.
        if (!rule->apply(options, value)) {
            return failed(err,
                          std::string(name) + ": " + quoted_word(value) + " is not " + std::string(rule->expected));
        }
        // Records every accepted option in the order given, repeats included, under its name
        // without the value.
        options.given.push_back(rule->info.name);
        if (rule->info.scope == Scope::window && window_option.empty()) window_option = name;
        if (rule->info.scope == Scope::headless && headless_option.empty()) headless_option = name;
    }
    // Options with Scope::any set neither view and so pass both checks, with or without
    // --headless.
    if (options.headless && !window_option.empty()) {
        return failed(err, std::string(window_option) + " is an option of the window, not of --headless");
    }
    if (!options.headless && !headless_option.empty()) {
        return failed(err, std::string(headless_option) + " needs --headless");
    }
    if (!options.record_file.empty() && !options.replay_file.empty()) {
        return failed(err, "--record and --replay cannot be used together");
    }
    return result;
}

// The same parser on the process's standard streams; the overload above lets a caller supply
// others.
CommandLine parse_command_line(int argc, const char* const* argv) {
    return parse_command_line(argc, argv, std::cout, std::cerr);
}

const std::vector<OptionInfo>& option_list() {
    // Built on the first call and then kept, so the returned reference stays valid and later calls
    // copy nothing.
    static const std::vector<OptionInfo> list = make_option_list();
    return list;
}

std::string usage_text() {
    constexpr std::pair<Section, std::string_view> sections[] = {
        {Section::window, "Window and sound:"},
        {Section::sessions, "Settings, recordings and traces:"},
        {Section::headless, "Headless runs (no window, no sound device, virtual time, as fast as possible):"},
    };
    std::string text = "Usage: kestravon [OPTION]...\nPenetrate the Evil Zove Empire and destroy their planets.\n";
    for (const auto& [section, heading] : sections) {
        text.append("\n").append(heading).append("\n");
        // Goes through the whole list for each heading, so options appear under their section in
        // table order. A section without an entry in sections would be left out of the help.
        for (const OptionInfo& option : option_list()) {
            if (option.section != section) continue;
            std::string left(2, ' ');
            left.append(option.name);
            if (!option.value_name.empty()) left.append(" ").append(option.value_name);
            // Pads the left column to 26 characters, or to two spaces past a longer entry. "
            // --mute" has 8 characters and is filled up to 26; an entry of 30 would get 32 and
            // push its help text to the right.
            left.resize(std::max<std::size_t>(left.size() + 2, 26), ' ');
            text.append(left).append(option.help).append("\n");
        }
    }
    return text.append(usage_controls).append("\n").append(platform::files_help()).append(usage_exit_status);
}

}  // namespace kestravon::host
