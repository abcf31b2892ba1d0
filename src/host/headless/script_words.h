#pragma once
// Words shared by input scripts and the --shot option: whole numbers,
// waypoint names and key names.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "present/input.h"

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

// The places in the program that the game reports by name.
std::span<const std::string_view> waypoint_names();
bool is_waypoint_name(std::string_view name);

// A word of the user's as an error message shows it, in quotes: control
// bytes and bytes that are not UTF-8 escaped (\x00), a long word cut short.
std::string quoted_word(std::string_view word);

// A key as a script names it: one visible character (case kept) or a name
// such as esc, enter, ctrl+q, up or f1 (names in any case).
std::optional<present::Keystroke> parse_key_name(std::string_view name);

// The word that names the key in a script, so that parse_key_name gives it
// back; empty for a keystroke a script cannot type.
std::optional<std::string> key_word(present::Keystroke key);

}  // namespace kestravon::host
