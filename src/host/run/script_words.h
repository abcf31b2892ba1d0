#pragma once
// The key names of input scripts, read and written.
#include <optional>
#include <string>
#include <string_view>

#include "present/input.h"

namespace kestravon::host {

// A key as a script names it: one visible character (case kept) or a name
// such as esc, enter, ctrl+q, up or f1 (names in any case).
std::optional<present::Keystroke> parse_key_name(std::string_view name);

// The word that names the key in a script, so that parse_key_name gives it
// back; empty for a keystroke a script cannot type.
std::optional<std::string> key_word(present::Keystroke key);

}  // namespace kestravon::host
