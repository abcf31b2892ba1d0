#pragma once
// The log file that takes the program's messages where no console shows them
// (Windows, started from the desktop): each line starts with the local time
// it was written, and the file is cut to its last megabyte when the program
// starts, so that it never grows without end.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <streambuf>
#include <string>

namespace kestravon::host {

constexpr std::uintmax_t log_kept_bytes = 1 << 20;

// Cuts the file at path to its last kept bytes, from the first line that
// starts within them; a shorter or missing file stays as it is. Returns the
// reason when the file could not be cut.
std::string trim_log(const std::filesystem::path& path, std::uintmax_t kept = log_kept_bytes);

// "2027-01-02 07:32:39 ": the start of a log line written at moment.
std::string log_time_stamp(std::time_t moment);

// Passes what is written on to target, with log_time_stamp(clock()) before
// each line.
class TimeStampedLines final : public std::streambuf {
public:
    TimeStampedLines(std::streambuf& target, std::function<std::time_t()> clock);

protected:
    int overflow(int c) override;
    int sync() override;

private:
    std::streambuf& target_;
    std::function<std::time_t()> clock_;
    bool line_start_ = true;
};

}  // namespace kestravon::host
