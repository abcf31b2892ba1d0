#pragma once
// The command line of kestravon.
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
    // The real window
    bool fullscreen = false;
    int scale = 0;          // 0 = as large as fits comfortably
    int volume = 50;        // percent
    bool mute = false;
    bool speaker_filter = false;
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

CommandLine parse_command_line(int argc, const char* const* argv);

// Text of --help.
std::string usage_text();

}  // namespace kestravon::host
