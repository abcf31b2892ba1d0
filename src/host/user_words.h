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

// A word of the user's as an error message shows it, in quotes: control
// bytes and bytes that are not UTF-8 escaped (\x00), a long word cut short.
std::string quoted_word(std::string_view word);

}  // namespace kestravon::host
