#pragma once
// The text files a user gives the program (settings, input scripts,
// recordings to replay), read the same way: whole and once, so that a pipe
// works as well as a file (cat rec.txt | kestravon --replay /dev/stdin).
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestravon::host {

// The most a file of each kind may hold.
constexpr std::size_t script_size_limit = std::size_t{64} << 20;
constexpr std::size_t settings_size_limit = std::size_t{1} << 20;

struct TextFile {
    std::optional<std::string> text;  // empty on failure
    std::string error;                // why it failed: "cannot be read: Permission denied"
    bool missing = false;             // the failure is that there is no such file
};

// Whether text looks like UTF-16, as Notepad's "Unicode" and PowerShell's >
// write it: its byte-order mark, or a zero byte beside the first character.
bool looks_like_utf16(std::string_view text);

// The text of the file, at most limit bytes, with a UTF-8 byte-order mark
// dropped and each CR LF as LF. Refuses a larger file, a folder and what
// looks like UTF-16 text (with a message that says to save it as UTF-8). Takes about the
// file's size in memory, twice that at most while a pipe is read.
TextFile read_text_file(const std::filesystem::path& path, std::size_t limit);

}  // namespace kestravon::host
