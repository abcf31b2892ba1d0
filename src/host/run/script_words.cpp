/*
 * Converts key words to keystrokes and back, with one table so that both directions agree on the
 * named keys. Single characters and ctrl combinations are worked out by arithmetic instead. Where
 * a code has two words, such as 13 for enter and ctrl+m, both are read but the table's word is
 * written.
 */
#include "host/run/script_words.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kestravon::host {

namespace {

struct NamedKey {
    std::string_view name;
    present::Keystroke key;
};

// Keys with a character, then keys that go in as code 0 and a PC scan code.
// "hash" is there because a word starting with "#" starts a comment.
constexpr std::array<NamedKey, 24> named_keys{{
    {"esc", {27, 0}},   {"enter", {13, 0}}, {"space", {32, 0}}, {"backspace", {8, 0}}, {"tab", {9, 0}},
    {"hash", {'#', 0}}, {"up", {0, 72}},    {"down", {0, 80}},  {"left", {0, 75}},     {"right", {0, 77}},
    {"home", {0, 71}},  {"pgup", {0, 73}},  {"end", {0, 79}},   {"pgdn", {0, 81}},     {"f1", {0, 59}},
    {"f2", {0, 60}},    {"f3", {0, 61}},    {"f4", {0, 62}},    {"f5", {0, 63}},       {"f6", {0, 64}},
    {"f7", {0, 65}},    {"f8", {0, 66}},    {"f9", {0, 67}},    {"f10", {0, 68}},
}};

std::string lower_case(std::string_view text) {
    std::string lower(text);
    // std::tolower is undefined for negative values other than EOF, so each char goes in as
    // unsigned.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<present::Keystroke> parse_key_name(std::string_view name) {
    if (name.size() == 1) {
        const auto c = static_cast<unsigned char>(name[0]);
        // Leaves out the space and #, which are typed by their names in the table.
        if (c > ' ' && c < 127 && c != '#') return present::Keystroke{c, 0};
        return std::nullopt;
    }
    const std::string lower = lower_case(name);
    // ctrl+a .. ctrl+z give the control codes 1..26.
    if (lower.size() == 6 && lower.starts_with("ctrl+") && lower[5] >= 'a' && lower[5] <= 'z') {
        // For ctrl+q this is 'q' - 'a' + 1 = 17.
        return present::Keystroke{static_cast<std::uint8_t>(lower[5] - 'a' + 1), 0};
    }
    for (const NamedKey& named : named_keys) {
        if (named.name == lower) return named.key;
    }
    return std::nullopt;
}

std::optional<std::string> key_word(present::Keystroke key) {
    // Searched before the ctrl range, or 8, 9 and 13 would come out as ctrl+h, ctrl+i and ctrl+m.
    for (const NamedKey& named : named_keys) {
        if (named.key.character == key.character && named.key.scan_code == key.scan_code) {
            return std::string(named.name);
        }
    }
    // A scan code outside the table has no word, and going on would name the key by its character
    // alone.
    if (key.scan_code != 0) return std::nullopt;
    if (key.character >= 1 && key.character <= 26)
        return "ctrl+" + std::string(1, static_cast<char>('a' + key.character - 1));
    if (key.character > ' ' && key.character < 127) return std::string(1, static_cast<char>(key.character));
    return std::nullopt;
}

}  // namespace kestravon::host
