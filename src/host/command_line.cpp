// The command line: a small hand-written parser over a table of options.
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "host/headless/script_words.h"
#include "host/options.h"

namespace kestravon::host {

namespace {

// Where an option may be used.
enum class Scope { any, window, headless };

// One row of the option table. The parser handles flags and options with values through the same
// row type: an empty value_name marks a flag, and apply is a plain function pointer, so each row
// can name a template instance or a hand-written parser.
struct OptionRule {
    std::string_view name;
    // Checked only after the whole line is read, since --headless may follow the option that
    // depends on it.
    Scope scope;
    std::string_view value_name;  // empty for a flag
    std::string_view expected;    // what a good value looks like, for the error line
    // Stores the value; false when it is not a good one.
    bool (*apply)(Options&, std::string_view value);
};

// The member pointer and the bounds are template arguments, so each instance has the plain
// signature that OptionRule::apply needs. Both bounds are ints, so a value within them survives
// the cast. A rejected text leaves the field as it was.
template <int Options::*field, int min, int max>
bool set_number(Options& options, std::string_view text) {
    const auto value = parse_whole_number(text, min, max);
    if (value) options.*field = static_cast<int>(*value);
    return value.has_value();
}

// The value is ignored and the result is true for any call, which is why flag rows can leave their
// expected text empty.
template <bool Options::*field>
bool set_flag(Options& options, std::string_view) {
    options.*field = true;
    return true;
}

// The field is assigned before the test, so an empty name, as in "--wav=", is stored and then
// refused. That does no harm to the caller's result, because failed() returns a fresh CommandLine
// without these options.
template <std::string Options::*field>
bool set_file(Options& options, std::string_view text) {
    options.*field = std::string(text);
    return !text.empty();
}

// The parsed optional is stored as it is, so a refused text also clears max_ms.
bool set_max_ms(Options& options, std::string_view text) {
    options.max_ms = parse_whole_number(text, 1, max_script_ms);
    return options.max_ms.has_value();
}

bool parse_speed(Options& options, std::string_view text) {
    double speed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
    // The end test refuses trailing characters, as in "1.5x". The range is written as a negated
    // "inside" test because from_chars also accepts "nan", for which every comparison is false;
    // "speed < 0.01 || speed > 100.0" would let it through.
    if (error != std::errc{} || end != text.data() + text.size() || !(speed >= 0.01 && speed <= 100.0)) return false;
    options.speed = speed;
    return true;
}

// HH:MM:SS or HH:MM:SS.CC, two digits each.
bool parse_clock(Options& options, std::string_view text) {
    // The length must be settled first: the fixed positions 2, 5 and 8 read below exist only in
    // texts of these sizes.
    if (text.size() != 8 && text.size() != 11) return false;
    if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return false;
    const auto part = [&](std::size_t at, long long max) { return parse_whole_number(text.substr(at, 2), 0, max); };
    const auto hours = part(0, 23), minutes = part(3, 59), seconds = part(6, 59);
    const auto hundredths = text.size() == 11 ? part(9, 99) : std::optional<long long>(0);
    if (!hours || !minutes || !seconds || !hundredths) return false;
    // Hundredths of a second since midnight: 12:00:00.00 gives 12 * 60 * 60 * 100 = 4320000, and
    // the latest time, 23:59:59.99, gives 8639999.
    options.clock_hundredths = ((*hours * 60 + *minutes) * 60 + *seconds) * 100 + *hundredths;
    return true;
}

// WHEN:FILE, WHEN a number of ms or a waypoint name.
bool parse_shot(Options& options, std::string_view text) {
    // The first colon divides the text, so the file name may hold more of them: "500:a:b.png" is a
    // shot at 500 ms into "a:b.png".
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    const std::string_view when = text.substr(0, colon);
    ShotRequest shot;
    shot.file = std::string(text.substr(colon + 1));
    // A number is tried before a waypoint name, and just one of at_ms and waypoint is set here.
    if (const auto ms = parse_whole_number(when, 0, max_script_ms)) {
        shot.at_ms = *ms;
    } else if (is_waypoint_name(when)) {
        shot.waypoint = std::string(when);
    } else {
        return false;
    }
    // Shots add up when the option is repeated; for the other options with a value, the last one
    // given wins.
    options.shots.push_back(std::move(shot));
    return true;
}

// The bounds stand both in the template arguments and in the expected text, and again in
// usage_text(), so a change to one must be made in all. The array size must follow the number of
// rows as well.
const std::array<OptionRule, 15> option_table{{
    {"--speed", Scope::any, "X", "a number from 0.01 to 100", parse_speed},
    {"--volume", Scope::any, "PCT", "a whole number from 0 to 100", set_number<&Options::volume, 0, 100>},
    {"--speaker-filter", Scope::any, "", "", set_flag<&Options::speaker_filter>},
    {"--fullscreen", Scope::window, "", "", set_flag<&Options::fullscreen>},
    {"--scale", Scope::window, "N", "a whole number from 1 to 16", set_number<&Options::scale, 1, 16>},
    {"--mute", Scope::window, "", "", set_flag<&Options::mute>},
    {"--analog", Scope::window, "", "", set_flag<&Options::analog>},
    {"--reduce-flashing", Scope::window, "", "", set_flag<&Options::reduce_flashing>},
    {"--headless", Scope::any, "", "", set_flag<&Options::headless>},
    {"--clock", Scope::headless, "HH:MM:SS.CC", "a time of day such as 12:00:00.00", parse_clock},
    {"--input", Scope::headless, "FILE", "a file name", set_file<&Options::input_file>},
    {"--max-ms", Scope::headless, "N", "a whole number of ms from 1 to 1000000000000", set_max_ms},
    {"--shot", Scope::headless, "WHEN:FILE.png", "WHEN:FILE with WHEN a number of ms or a waypoint name", parse_shot},
    {"--wav", Scope::headless, "FILE.wav", "a file name", set_file<&Options::wav_file>},
    {"--trace", Scope::headless, "FILE.jsonl", "a file name", set_file<&Options::trace_file>},
}};

// Names must match in full, with no abbreviations. The pointer leads into the static table and
// stays valid; null means an unknown name.
const OptionRule* find_option(std::string_view name) {
    for (const OptionRule& rule : option_table) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// Builds a new result, so options read before the error are dropped.
CommandLine failed(std::ostream& err, const std::string& message) {
    err << "kestravon: " << message << " (see kestravon --help)\n";
    CommandLine result;
    result.exit_status = 2;
    return result;
}

// The text of --help or --version; a text that cannot be written (a full
// disk, a closed pipe) is a failed output.
CommandLine finished(std::ostream& out, std::ostream& err, std::string_view text) {
    // The flush forces buffered text out now; without it a write error could appear only after the
    // stream has been tested.
    out << text << std::flush;
    CommandLine result;
    result.exit_status = 0;
    if (!out) {
        err << "kestravon: cannot write the text: " << std::strerror(errno) << "\n";
        result.exit_status = 2;
    }
    return result;
}

}  // namespace

// Reads arguments from left to right and stops at the first error. --help and --version act as
// soon as they are reached, so a bad argument before them is still reported, while one after them
// is not looked at.
CommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    CommandLine result;
    Options& options = result.options;
    std::string_view window_option, headless_option;  // the first one of each given
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") return finished(out, err, usage_text());
        if (argument == "--version") return finished(out, err, "kestravon 1.0.0\n");
        if (!argument.starts_with("--")) return failed(err, "unexpected argument " + quoted_word(argument));
        const std::size_t equals = argument.find('=');
        // Without an equals sign, find gives npos and substr takes the whole argument. With one,
        // the first sign divides: "--input=a=b" has the value "a=b".
        const std::string_view name = argument.substr(0, equals);
        const OptionRule* rule = find_option(name);
        if (rule == nullptr) return failed(err, "unknown option " + quoted_word(name));
        std::string_view value;
        if (rule->value_name.empty()) {
            if (equals != std::string_view::npos) return failed(err, std::string(name) + " takes no value");
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // The next argument is taken whatever it looks like, even with leading dashes, and the
            // increment keeps the loop from reading it again as an option.
            value = argv[++i];
        } else {
            return failed(err, std::string(name) + " needs a value (" + std::string(rule->value_name) + ")");
        }
        if (!rule->apply(options, value)) {
            return failed(err, std::string(name) + ": " + quoted_word(value) + " is not " +
                                   std::string(rule->expected));
        }
        // The views point into argv, so they outlive this pass of the loop.
        if (rule->scope == Scope::window && window_option.empty()) window_option = name;
        if (rule->scope == Scope::headless && headless_option.empty()) headless_option = name;
    }
    // Tested after the loop so that order does not matter: "--wav a.wav --headless" is as good as
    // the reverse.
    if (options.headless && !window_option.empty()) {
        return failed(err, std::string(window_option) + " is an option of the window, not of --headless");
    }
    if (!options.headless && !headless_option.empty()) {
        return failed(err, std::string(headless_option) + " needs --headless");
    }
    return result;
}

CommandLine parse_command_line(int argc, const char* const* argv) {
    return parse_command_line(argc, argv, std::cout, std::cerr);
}

// The raw string begins right after its opening parenthesis, so no blank line is printed first,
// and its line breaks and spacing appear as typed.
std::string usage_text() {
    return R"(Usage: kestravon [OPTION]...
Penetrate the Evil Zove Empire and destroy their planets.

Window and sound:
  --fullscreen            start in fullscreen at the desktop's size
  --scale N               window size N times 320x240 (1..16; default: as large as fits)
  --volume PCT            sound volume in percent (0..100, default 50; also for --wav)
  --mute                  no sound
  --speaker-filter        sound like a small PC speaker (also for --wav)
  --analog                steer with a gamepad's stick as it stands, not switch-like
  --reduce-flashing       soften the flashes of the palette
  --speed X               game speed factor (0.01..100, default 1)

Headless runs (no window, no sound device, virtual time, as fast as possible):
  --headless              run without a window
  --clock HH:MM:SS.CC     time of day at the start, which seeds the game (default 12:00:00.00)
  --input FILE            input script: timed keys, stick and buttons (see docs/headless.md)
  --max-ms N              end with exit status 3 after N ms of machine time
  --shot WHEN:FILE.png    screenshot at WHEN, a number of ms or a waypoint name; repeatable
  --wav FILE.wav          record the speaker
  --trace FILE.jsonl      write the entries and flight frames as JSON lines

  --help                  show this text
  --version               show the version

Controls:
  stick (steer the cross)   arrow keys or numeric keypad; gamepad left stick or d-pad
  fire button 1             Right Shift, Insert or keypad 0; left mouse button; gamepad A or right trigger
  fire button 2             Right Alt, Delete or keypad .; right mouse button; gamepad B or left trigger
  release the detonator     X (gamepad X)        emergency fuel   E (gamepad Y)
  leave the planet          Enter (gamepad Start) back to title   Esc (gamepad Back)
  fullscreen  F11 or Left Alt+Enter   pause  Pause or F9   mute  F10   screenshot  F12
  closing the window ends the game

Exit status: 0 when the game ends, 1 when no window can be opened, 2 for a bad
argument or a failed output (also this text when it cannot be written), 3 when
a headless run reaches its time limit, 128 + N when it was stopped by signal N.
)";
}

}  // namespace kestravon::host
