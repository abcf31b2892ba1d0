#pragma once
// The command line of kestravon.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::host {

// A screenshot taken when machine time reaches ms, or the first time the
// program reaches a waypoint.
struct ShotRequest {
    std::optional<long long> at_ms;
    std::string waypoint;
    std::string file;
    bool at_end = false;  // as the program ends
};

struct Options {
    // Both hosts
    double speed = 1.0;
    int volume = 50;  // percent; also the level of a headless --wav
    bool speaker_filter = false;
    // The real window
    bool fullscreen = false;
    int scale = 0;  // 0 = as large as fits comfortably
    bool mute = false;
    bool analog = false;
    bool reduce_flashing = false;
    bool raw_screenshots = false;
    std::string settings_file;  // empty: the usual place
    std::string record_file;
    std::string replay_file;
    // Headless runs
    bool headless = false;
    long long clock_hundredths = 12LL * 3600 * 100;  // --clock HH:MM:SS.CC
    std::string input_file;
    std::optional<long long> max_ms;
    std::vector<ShotRequest> shots;  // --shot: screen memory at that moment
    std::vector<ShotRequest> shown;  // --shown: the first refresh of the display from then on
    std::string wav_file;
    // Both hosts
    std::string trace_file;
    // The options given on the command line, by name ("--scale").
    std::vector<std::string_view> given;
};

struct CommandLine {
    Options options;
    // Set when the program should exit at once with this status (after --help,
    // --version, or a bad argument, which has been reported on stderr).
    std::optional<int> exit_status;
    // What was printed then: the help, the version or the bad argument's message.
    std::string printed;
};

// Parses the arguments; --help and --version print to out, a bad argument
// prints one line to err and gives exit status 2.
CommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
// The same on std::cout and std::cerr.
CommandLine parse_command_line(int argc, const char* const* argv);

// Where an option may be used.
enum class Scope { any, window, headless };

// The part of --help that lists an option.
enum class Section { window, sessions, headless };

// An option as --help, the man page and the README describe it.
struct OptionInfo {
    std::string_view name;
    Scope scope;
    Section section;
    std::string_view value_name;  // empty for a flag
    std::string_view help;
};
const std::vector<OptionInfo>& option_list();

// Text of --help.
std::string usage_text();

}  // namespace kestravon::host
