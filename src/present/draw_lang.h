#pragma once
// Helpers for building drawing command strings.
#include <string>
#include <string_view>

namespace kestravon::present {

// A command with the "=" value-reference form of its argument:
// value_reference("S", 8) gives "S=8;", which draws as "S8". Used where the
// game refers to one of its integer variables inside a string ("S=", "TA=",
// "C=").
std::string value_reference(std::string_view command, int value);

}  // namespace kestravon::present
