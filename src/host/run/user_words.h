#pragma once
// Words of the user's that the command line and input scripts share: whole
// numbers, times of day, waypoint names, and how an error message quotes a
// word.
#include <optional>
#include <string>
#include <string_view>

namespace kestravon::host {

// The largest time a script or the command line may name, in milliseconds
// (about 31 years; far below what machine time can hold).
constexpr long long max_script_ms = 1'000'000'000'000LL;

// A decimal number of digits only (no sign, no blanks) within min..max.
std::optional<long long> parse_whole_number(std::string_view text, long long min, long long max);

// A time of day HH:MM:SS or HH:MM:SS.CC (two digits each) in hundredths of a
// second since midnight, and back as HH:MM:SS.CC.
std::optional<long long> parse_clock_text(std::string_view text);
std::string clock_text(long long hundredths);

// Whether the game reports a waypoint of this name.
bool is_waypoint_name(std::string_view name);

// Bytes the user supplied (a file name, a settings line, a script word, a
// recording's header) as every message shows them, so that nothing in them
// can act on the terminal: control bytes and bytes that are not UTF-8 as
// \x1b, C1 controls and bidirectional overrides as \u{202e}; a text of more
// than 60 characters is cut to its first 44, "..." and its last 16.
std::string shown_text(std::string_view text);
// The same in quotes, for a word inside a sentence: 'colour'.
std::string quoted_word(std::string_view word);

}  // namespace kestravon::host
