#pragma once
// Lists of names in the settings file: "Up, Keypad 8, Keypad 7".
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::host::sdl {

// The names between the commas, without the blanks around them.
std::vector<std::string> split_names(std::string_view text);
// The names joined as split_names reads them back.
std::string joined_names(const std::vector<std::string>& names);
std::string_view trimmed(std::string_view text);

}  // namespace kestravon::host::sdl
