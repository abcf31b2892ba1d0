#pragma once
// Helpers for building drawing command strings.
#include <string>

namespace kestravon::present {

// The "=" value-reference form of a drawing string: "S" + value_reference(8)
// gives "S=8;", which draws as "S8". Used where the game refers to one of its
// integer variables inside a string ("S=", "TA=", "C=").
std::string value_reference(int value);

}  // namespace kestravon::present
