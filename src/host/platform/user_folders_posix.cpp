/*
 * Works out the desktop's Pictures folder from values the caller passes in, so the environment is
 * not read here. desktop_pictures_folder tries its sources in order and stops at the first that
 * gives a path; user_dirs_entry parses the text of the settings file line by line and skips what
 * it cannot use.
 */
#include "host/platform/user_folders_posix.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace kestravon::host {

namespace {

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    // A character to keep exists here, so the second search cannot fail.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The text between the quotes of "VALUE", with \" and \\ undone.
std::optional<std::string> quoted(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        // The character after a backslash is taken as it is, whichever it is. A backslash right
        // before the closing quote has nothing to escape and is kept.
        if (value[i] == '\\' && i + 2 < value.size()) ++i;
        text += value[i];
    }
    return text;
}

bool absolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

// A file that cannot be opened gives an empty text, in which user_dirs_entry then finds no entry.
std::string read_text(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::optional<std::filesystem::path> user_dirs_entry(std::string_view text, std::string_view name,
                                                     const std::filesystem::path& home) {
    std::optional<std::filesystem::path> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // Moves on before any of the checks below, so that their continue cannot repeat a line.
        // The last line may lack its line break.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        if (trimmed(line.substr(0, equals)) != name) continue;
        const std::optional<std::string> value = quoted(trimmed(line.substr(equals + 1)));
        if (!value) continue;
        constexpr std::string_view home_prefix = "$HOME/";
        if (value->starts_with(home_prefix)) {
            const std::string rest = value->substr(home_prefix.size());
            if (rest.empty() || home.empty()) continue;
            found = home / rest;
        } else if (absolute(*value)) {
            found = std::filesystem::path(*value);
        }
    }
    return found;  // the last entry counts, as for the desktop's own reader
}

std::filesystem::path desktop_pictures_folder(const std::string& variable, const std::string& config_home,
                                              const std::filesystem::path& home) {
    if (absolute(variable)) return variable;
    const std::filesystem::path config = absolute(config_home) ? std::filesystem::path(config_home)
                                         : home.empty()        ? std::filesystem::path()
                                                               : home / ".config";
    if (!config.empty()) {
        if (auto entry = user_dirs_entry(read_text(config / "user-dirs.dirs"), "XDG_PICTURES_DIR", home)) {
            return *entry;
        }
    }
    std::error_code error;
    // Only this fallback must exist; a folder named by the variable or the file is returned
    // unchecked.
    if (!home.empty() && std::filesystem::is_directory(home / "Pictures", error)) return home / "Pictures";
    return {};
}

}  // namespace kestravon::host
