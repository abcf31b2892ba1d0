/*
 * Reads a user's file whole and reports every outcome as a TextFile, holding either the text or
 * the reason there is none. Checks that need no data come first, then the file is read in blocks,
 * and only the complete bytes are tested for UTF-16 and cleaned up.
 */
#include "host/platform/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

#include "host/platform/platform.h"

namespace kestravon::host {

namespace {

std::string megabytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

TextFile failure(std::string error) { return TextFile{std::nullopt, std::move(error), false}; }

TextFile system_failure(int code) {
    TextFile failed = failure("cannot be read: " + std::generic_category().message(code));
    // Only ENOENT sets the flag, so a file that is there but cannot be opened is not taken for an
    // absent one.
    failed.missing = code == ENOENT;
    return failed;
}

// Each CR LF as LF, in place.
void drop_carriage_returns(std::string& text) {
    std::size_t out = text.find("\r\n");
    if (out == std::string::npos) return;
    // out never passes in, so no unread character is overwritten: "a\r\nb" becomes "a\nb" and the
    // resize cuts the leftover. A CR without an LF stays.
    for (std::size_t in = out; in < text.size(); ++in) {
        if (text[in] == '\r' && in + 1 < text.size() && text[in + 1] == '\n') continue;
        text[out++] = text[in];
    }
    text.resize(out);
}

}  // namespace

bool looks_like_utf16(std::string_view text) {
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return true;
    // Exactly one of the first two bytes must be zero, in either byte order; two zeros do not
    // count.
    return text.size() >= 2 && (text[0] == '\0') != (text[1] == '\0');
}

TextFile read_text_file(const std::filesystem::path& path, std::size_t limit) {
    std::error_code code;
    if (std::filesystem::is_directory(path, code)) return failure("is a folder, not a file");
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::open_file(path, "rb"), std::fclose);
    if (!file) return system_failure(errno);
    // A regular file is read into a text of its size; a pipe in blocks.
    std::string text;
    const auto size = std::filesystem::is_regular_file(path, code) ? std::filesystem::file_size(path, code) : 0;
    if (!code && size > limit) return failure("is larger than " + megabytes(limit) + ": refused");
    // When file_size fails it gives the largest value, and the + 1 wraps that to 0.
    text.reserve(static_cast<std::size_t>(size) + 1);
    char block[1 << 16];
    for (;;) {
        const std::size_t got = std::fread(block, 1, sizeof block, file.get());
        if (got == 0) break;
        // Checked again for each block, because a pipe has size 0 above and a file can grow while
        // it is read.
        if (text.size() + got > limit) return failure("is larger than " + megabytes(limit) + ": refused");
        text.append(block, got);
    }
    if (std::ferror(file.get())) return system_failure(errno);
    if (looks_like_utf16(text)) return failure("is UTF-16 text: save it as UTF-8");
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    drop_carriage_returns(text);
    return TextFile{std::move(text), {}, false};
}

}  // namespace kestravon::host
