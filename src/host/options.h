#pragma once
// The command line of kestravon.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kestravon::host {

// A screenshot taken when machine time reaches ms, or the first time the
// program reaches a waypoint.
struct ShotRequest {
    std::optional<long long> at_ms;
    std::string waypoint;
    std::string file;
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
    // Headless runs
    bool headless = false;
    long long clock_hundredths = 12LL * 3600 * 100;  // --clock HH:MM:SS.CC
    std::string input_file;
    std::optional<long long> max_ms;
    std::vector<ShotRequest> shots;
    std::string wav_file;
    std::string trace_file;
};

struct CommandLine {
    Options options;
    // Set when the program should exit at once with this status (after --help,
    // --version, or a bad argument, which has been reported on stderr).
    std::optional<int> exit_status;
};

// Parses the arguments; --help and --version print to out, a bad argument
// prints one line to err and gives exit status 2.
CommandLine parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
// The same on std::cout and std::cerr.
CommandLine parse_command_line(int argc, const char* const* argv);

// Text of --help.
std::string usage_text();

}  // namespace kestravon::host
