/*
 * Turns script words into numbers, times and keystrokes, and times and keystrokes back into words.
 * The parsers return nullopt for a bad word instead of throwing, and quoted_word() makes such a
 * word printable for a message. parse_key_name() and key_word() search the same key table in
 * opposite directions. The functions share only constant tables, so they need no order of calls.
 */
#include "host/headless/script_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kestravon::host {

std::optional<long long> parse_whole_number(std::string_view text, long long min, long long max) {
    // Eighteen digits stay below 10^18, which fits in a long long, so the loop cannot overflow.
    // Leading zeros count towards the limit too.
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
    // The length is checked first, so that the fixed positions read below exist.
    if (text.size() != 8 && text.size() != 11) return std::nullopt;
    if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return std::nullopt;
    const auto part = [&](std::size_t at, long long max) { return parse_whole_number(text.substr(at, 2), 0, max); };
    const auto hours = part(0, 23), minutes = part(3, 59), seconds = part(6, 59);
    const auto hundredths = text.size() == 11 ? part(9, 99) : std::optional<long long>(0);
    if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
    // 12:34:56.78 gives ((12 * 60 + 34) * 60 + 56) * 100 + 78 = 4529678.
    return ((*hours * 60 + *minutes) * 60 + *seconds) * 100 + *hundredths;
}

std::string clock_text(long long hundredths) {
    const auto two = [](long long value) {
        return std::string{static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    };
    const long long seconds = hundredths / 100;
    // Hours wrap at 24, so 8640000 comes out as 00:00:00.00. The value must not be negative: two()
    // would then make characters below '0'.
    return two(seconds / 3600 % 24) + ":" + two(seconds / 60 % 60) + ":" + two(seconds % 60) + "." +
           two(hundredths % 100);
}

namespace {

constexpr std::array<std::string_view, 16> names{
    "game_start",         "level_entry",     "leave_planet",     "planet_destruction",
    "destruction_result", "level_completed", "next_level_transition", "ship_lost",
    "game_over_fade",     "joystick_question", "calibration_step", "redo_question",
    "logo_wait",          "level_question",  "closing_page_1",   "closing_page_2",
};

struct NamedKey {
    std::string_view name;
    present::Keystroke key;
};

// Keys with a character, then keys that go in as code 0 and a PC scan code.
// "hash" is there because a word starting with "#" starts a comment.
constexpr std::array<NamedKey, 24> named_keys{{
    {"esc", {27, 0}},   {"enter", {13, 0}}, {"space", {32, 0}}, {"backspace", {8, 0}},
    {"tab", {9, 0}},    {"hash", {'#', 0}}, {"up", {0, 72}},    {"down", {0, 80}},
    {"left", {0, 75}},  {"right", {0, 77}}, {"home", {0, 71}},  {"pgup", {0, 73}},
    {"end", {0, 79}},   {"pgdn", {0, 81}},  {"f1", {0, 59}},    {"f2", {0, 60}},
    {"f3", {0, 61}},    {"f4", {0, 62}},    {"f5", {0, 63}},    {"f6", {0, 64}},
    {"f7", {0, 65}},    {"f8", {0, 66}},    {"f9", {0, 67}},    {"f10", {0, 68}},
}};

std::string lower_case(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, and bytes from 0x80 up can be negative as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The length of the UTF-8 character at the start of text (2..4 bytes), 0 when
// it is not one.
std::size_t utf8_length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 go past U+10FFFF, so
    // they give 0, as does a stray continuation byte. The text must not be empty.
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
    // The limit counts characters and escaped bytes, not bytes of output, so the cut cannot split
    // a UTF-8 character.
    for (; i < word.size() && shown < longest_quoted; ++shown) {
        const auto c = static_cast<unsigned char>(word[i]);
        const std::size_t length = c >= 0x80 ? utf8_length(word.substr(i)) : 1;
        if (c < 0x20 || c == 0x7F || length == 0) {
            constexpr char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
            ++i;
        } else {
            out += word.substr(i, length);
            i += length;
        }
    }
    if (i < word.size()) out += "...";
    return out + "'";
}

std::span<const std::string_view> waypoint_names() { return names; }

bool is_waypoint_name(std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::optional<present::Keystroke> parse_key_name(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        if (c > ' ' && c < 127 && c != '#') return present::Keystroke{c, 0};
        return std::nullopt;
    }
    // Single characters have returned by now, so folding the case touches only names.
    const std::string lower = lower_case(name);
    // ctrl+a .. ctrl+z give the control codes 1..26.
    if (lower.size() == 6 && lower.starts_with("ctrl+") && lower[5] >= 'a' && lower[5] <= 'z') {
        // ctrl+c gives 'c' - 'a' + 1 = 3.
        return present::Keystroke{static_cast<std::uint8_t>(lower[5] - 'a' + 1), 0};
    }
    for (const NamedKey& named : named_keys) {
        if (named.name == lower) return named.key;
    }
    return std::nullopt;
}

std::optional<std::string> key_word(present::Keystroke key) {
    // The table is searched before the ranges below. Code 13 is both enter and ctrl+m, and comes
    // back as enter; '#' comes back as hash, not as a character that would start a comment.
    for (const NamedKey& named : named_keys) {
        if (named.key.character == key.character && named.key.scan_code == key.scan_code) {
            return std::string(named.name);
        }
    }
    // From here on only plain characters have a word; a scan code that is not in the table has
    // none.
    if (key.scan_code != 0) return std::nullopt;
    if (key.character >= 1 && key.character <= 26) return "ctrl+" + std::string(1, static_cast<char>('a' + key.character - 1));
    if (key.character > ' ' && key.character < 127) return std::string(1, static_cast<char>(key.character));
    return std::nullopt;
}

}  // namespace kestravon::host
