#pragma once
// The desktop's Pictures folder as a freedesktop desktop defines it: the
// XDG_PICTURES_DIR variable, else the XDG_PICTURES_DIR line of the user's
// user-dirs.dirs (in $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures if
// it exists.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kestravon::host {

// The folder a user-dirs.dirs text gives for `name` (a line such as
// XDG_PICTURES_DIR="$HOME/Pictures"): an absolute path, or one under home
// after "$HOME/". Nothing for a missing or malformed entry, or for "$HOME/"
// alone, which the desktop takes as "no such folder".
std::optional<std::filesystem::path> user_dirs_entry(std::string_view text, std::string_view name,
                                                     const std::filesystem::path& home);

// Where the desktop keeps pictures; empty when it names none. variable: the
// value of XDG_PICTURES_DIR (ignored unless absolute); config_home: that of
// XDG_CONFIG_HOME (ignored unless absolute); home: the user's home folder.
std::filesystem::path desktop_pictures_folder(const std::string& variable, const std::string& config_home,
                                              const std::filesystem::path& home);

}  // namespace kestravon::host
