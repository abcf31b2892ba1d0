/*
 * Keeps a log file short and stamps its lines. trim_log() reads the end of the file, drops the
 * partial first line and writes the rest back through OutputFile. TimeStampedLines passes
 * characters on to target and puts a stamp before the first one of each line.
 */
#include "host/platform/message_log.h"

#include <fstream>
#include <iterator>

#include "host/platform/output_file.h"
#include "host/platform/platform.h"

namespace kestravon::host {

std::string trim_log(const std::filesystem::path& path, std::uintmax_t kept) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size <= kept) return {};
    // From the byte before the kept ones: a line end there keeps them all.
    std::string tail;
    {
        std::ifstream in(path, std::ios::binary);
        // Size 250 with 100 kept reads from byte 149; size > kept keeps this offset from going
        // below 0.
        if (!in.seekg(static_cast<std::streamoff>(size - kept - 1))) return "cannot be read";
        tail.assign(std::istreambuf_iterator<char>(in), {});
    }  // closed: Windows renames no file onto one that is open
    const std::size_t line_end = tail.find('\n');
    OutputFile file(platform::file_name(path));
    if (line_end != std::string::npos) file.write(std::string_view(tail).substr(line_end + 1));
    return file.commit() ? std::string() : file.error();
}

std::string log_time_stamp(std::time_t moment) {
    const std::tm local = platform::local_time(moment);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
    return std::string(text, length);
}

TimeStampedLines::TimeStampedLines(std::streambuf& target, std::function<std::time_t()> clock)
    : target_(target), clock_(std::move(clock)) {}

// No put area is set, so each character comes through here and no line start is missed.
int TimeStampedLines::overflow(int c) {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    if (line_start_) {
        const std::string stamp = log_time_stamp(clock_());
        if (target_.sputn(stamp.data(), static_cast<std::streamsize>(stamp.size())) !=
            static_cast<std::streamsize>(stamp.size())) {
            return traits_type::eof();
        }
    }
    // The stamp waits for the next character, so a final newline leaves no empty stamped line.
    line_start_ = c == '\n';
    return target_.sputc(static_cast<char>(c));
}

int TimeStampedLines::sync() { return target_.pubsync(); }

}  // namespace kestravon::host
