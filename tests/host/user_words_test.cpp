// How messages show the bytes a user supplied: nothing in them may act on a
// terminal, and a huge one stays a short line.
#include "host/run/user_words.h"

#include <gtest/gtest.h>

#include <string>

namespace kestravon::host {
namespace {

// Checks how shown_text turns raw bytes into one short printable line, and that quoted_word gives
// the same result between single quotes. Control and direction characters become escapes, valid
// UTF-8 stays, and bytes that do not form a valid character are escaped one by one. Text over 60
// characters keeps its first 44 and last 16 around three dots. The last check bounds the worst
// case: 60 ESC characters at four bytes each plus the dots make 243 bytes, under 300.
TEST(ShownText, EscapesWhatATerminalWouldActOnAndCutsLongText) {
    const std::string long_ascii = std::string(44, 'a') + std::string(100, 'b') + std::string(16, 'c');
    std::string long_accented;
    // Two bytes per character give 140 bytes but 70 characters, so a cut counted in bytes would
    // not match the expected text.
    for (int i = 0; i < 70; ++i) long_accented += "\xC3\xA9";  // e acute
    std::string long_accented_shown;
    for (int i = 0; i < 44; ++i) long_accented_shown += "\xC3\xA9";
    long_accented_shown += "...";
    for (int i = 0; i < 16; ++i) long_accented_shown += "\xC3\xA9";
    struct Case {
        const char* name;
        std::string text, shown;
    };
    // The cut comes before the escaping: in the last case the final 16 characters are twelve "a"
    // and the four of ESC [ 0 m, which then grow to 19 when shown.
    const Case cases[] = {
        {"plain", "settings.conf", "settings.conf"},
        {"UTF-8 kept", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\x80"},
        {"an OSC title sequence", "\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},
        {"a NUL, a tab, a CR and DEL", std::string("a\0b\t\r\x7f", 6), "a\\x00b\\x09\\x0d\\x7f"},
        {"C1 controls (CSI as U+009B)", "\xC2\x9B" "2J\xC2\x85", "\\u{009b}2J\\u{0085}"},
        {"bidi overrides and isolates", "a\xE2\x80\xAE" "b\xE2\x81\xA6" "c\xE2\x80\x8F",
         "a\\u{202e}b\\u{2066}c\\u{200f}"},
        {"bytes that are not UTF-8", "\x80\xC3(\xFF\xF8", "\\x80\\xc3(\\xff\\xf8"},
        {"an overlong slash", "\xC0\xAF", "\\xc0\\xaf"},
        {"an overlong three-byte form", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
        {"a surrogate half", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a character cut at the end", "ab\xE2\x82", "ab\\xe2\\x82"},
        {"60 characters stay whole", std::string(60, 'x'), std::string(60, 'x')},
        {"61 are cut", std::string(61, 'x'), std::string(44, 'x') + "..." + std::string(16, 'x')},
        {"a long text: its start and end", long_ascii, std::string(44, 'a') + "..." + std::string(16, 'c')},
        {"cut between characters", long_accented, long_accented_shown},
        {"escapes in the kept end", std::string(100, 'a') + "\x1b[0m", std::string(44, 'a') + "..." +
                                                                            std::string(12, 'a') + "\\x1b[0m"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_text(c.text), c.shown) << c.name;
        EXPECT_EQ(quoted_word(c.text), "'" + c.shown + "'") << c.name;
    }
    // A 10 MB line is shown in a line of its own length's order of 60.
    EXPECT_LT(shown_text(std::string(10 << 20, '\x1b')).size(), 300u);
}

}  // namespace
}  // namespace kestravon::host
