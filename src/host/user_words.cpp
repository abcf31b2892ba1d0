/*
 * Reads the numbers and times a user types and quotes words for messages. Each two-digit part of a
 * time goes through parse_whole_number, so the digit and range checks live in one place, and
 * clock_text reverses parse_clock_text. Text that does not parse gives an empty optional.
 */
#include "host/user_words.h"

#include "present/waypoint.h"

namespace kestravon::host {

std::optional<long long> parse_whole_number(std::string_view text, long long min, long long max) {
    // Eighteen digits stay below 10^18, so the loop cannot overflow a long long. Leading zeros
    // count towards the limit.
    if (text.empty() || text.size() > 18) return std::nullopt;
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < min || value > max) return std::nullopt;
    return value;
}

std::optional<long long> parse_clock_text(std::string_view text) {
    if (text.size() != 8 && text.size() != 11) return std::nullopt;
    // Relies on the length check above, which makes these indexes valid.
    if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return std::nullopt;
    const auto part = [&](std::size_t at, long long max) { return parse_whole_number(text.substr(at, 2), 0, max); };
    const auto hours = part(0, 23), minutes = part(3, 59), seconds = part(6, 59);
    const auto hundredths = text.size() == 11 ? part(9, 99) : std::optional<long long>(0);
    if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
    // 01:02:03.04 gives 3723 seconds and so 372304 hundredths.
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 100 + *hundredths;
}

std::string clock_text(long long hundredths) {
    const auto two = [](long long value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    // Hours wrap at midnight: 8640000 hundredths print as 00:00:00.00. A negative time would break
    // the digits made by two.
    const long long seconds = hundredths / 100;
    return two(seconds / 3600 % 24) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60) + "." +
           two(hundredths % 100);
}

namespace {

// The length of the UTF-8 character at the start of text (2..4 bytes), 0 when
// it is not one.
std::size_t utf8_length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // Lead bytes 0xC0 and 0xC1 could only start overlong forms, and those above 0xF4 lie beyond
    // U+10FFFF; both give 0, as does a stray continuation byte.
    const std::size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
    }
    return length;
}

constexpr std::size_t longest_quoted = 40;

}  // namespace

std::string quoted_word(std::string_view word) {
    std::string out = "'";
    std::size_t shown = 0, i = 0;
    // The limit counts characters and escaped bytes, not bytes of output, so the cut never splits
    // a UTF-8 character or an escape.
    for (; i < word.size() && shown < longest_quoted; ++shown) {
        const auto c = static_cast<unsigned char>(word[i]);
        const std::size_t length = c >= 0x80 ? utf8_length(word.substr(i)) : 1;
        if (c < 0x20 || c == 0x7F || length == 0) {
            constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
            // Only the one bad byte is skipped, so decoding resumes at the very next one.
            ++i;
        } else {
            out += word.substr(i, length);
            i += length;
        }
    }
    if (i < word.size()) out += "...";
    return out + "'";
}

bool is_waypoint_name(std::string_view name) { return present::waypoint_named(name).has_value(); }

}  // namespace kestravon::host
