#include "host/run/user_words.h"

#include <algorithm>
#include <vector>

#include "present/waypoint.h"

namespace kestravon::host {

std::optional<long long> parse_whole_number(std::string_view text, long long min, long long max) {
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
    if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return std::nullopt;
    const auto part = [&](std::size_t at, long long max) { return parse_whole_number(text.substr(at, 2), 0, max); };
    const auto hours = part(0, 23), minutes = part(3, 59), seconds = part(6, 59);
    const auto hundredths = text.size() == 11 ? part(9, 99) : std::optional<long long>(0);
    if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 100 + *hundredths;
}

std::string clock_text(long long hundredths) {
    const auto two = [](long long value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    const long long seconds = hundredths / 100;
    return two(seconds / 3600 % 24) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60) + "." +
           two(hundredths % 100);
}

namespace {

// The length of the UTF-8 character at the start of text (2..4 bytes), 0 when
// it is not one (a stray byte, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t utf8_length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const std::size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate half
    if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
    return length;
}

char32_t code_point(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(character[i])); };
    switch (character.size()) {
        case 1: return byte(0);
        case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

// Characters a terminal would act on or that reorder the text around them:
// C0 and C1 controls, DEL, and the bidirectional marks, embeddings,
// overrides and isolates.
bool acts_on_terminal(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void append_hex(std::string& out, unsigned long value, int digits) {
    constexpr char hex[] = "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += hex[(value >> shift) & 15];
}

// One character of text as a message shows it: itself, or \xNN for a byte
// that is a control or not UTF-8, \u{NNNN} for a control character above
// ASCII.
std::string shown_character(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : utf8_length(text.substr(at));
    std::string out;
    if (length == 0 || (length == 1 && acts_on_terminal(lead))) {
        out = "\\x";
        append_hex(out, lead, 2);
        ++at;
        return out;
    }
    const std::string_view character = text.substr(at, length);
    at += length;
    if (!acts_on_terminal(code_point(character))) return std::string(character);
    out = "\\u{";
    append_hex(out, code_point(character), 4);
    return out + "}";
}

// How many characters of a long text are shown before and after the cut.
constexpr std::size_t shown_head = 44, shown_tail = 16;

}  // namespace

std::string shown_text(std::string_view text) {
    std::string out;
    std::size_t at = 0, count = 0;
    while (at < text.size() && count < shown_head + shown_tail) {
        out += shown_character(text, at);
        ++count;
    }
    if (at >= text.size()) return out;
    // Too long: the first characters, "...", then the last ones. The tail is
    // read from a little before its characters so that it starts on one.
    out.resize(0);
    at = 0;
    for (std::size_t i = 0; i < shown_head; ++i) out += shown_character(text, at);
    std::size_t from = std::max(at, text.size() - std::min(text.size(), 4 * shown_tail));
    while (from > at && from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) --from;
    std::vector<std::string> tail;
    while (from < text.size()) tail.push_back(shown_character(text, from));
    out += "...";
    for (std::size_t i = tail.size() > shown_tail ? tail.size() - shown_tail : 0; i < tail.size(); ++i) out += tail[i];
    return out;
}

std::string quoted_word(std::string_view word) { return "'" + shown_text(word) + "'"; }

bool is_waypoint_name(std::string_view name) { return present::waypoint_named(name).has_value(); }

}  // namespace kestravon::host
