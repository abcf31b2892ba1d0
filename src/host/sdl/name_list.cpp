/*
 * Splits comma-separated text into trimmed names and puts such a list back together.
 */
#include "host/sdl/name_list.h"

namespace kestravon::host::sdl {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::vector<std::string> split_names(std::string_view text) {
    std::vector<std::string> names;
    text = trimmed(text);
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        // Without a comma, find gives npos and substr takes all that is left.
        names.emplace_back(trimmed(text.substr(0, comma)));
        // Trimmed before the loop tests it, so a trailing comma adds no name, while "a,,b" still
        // gives an empty one in the middle.
        text = comma == std::string_view::npos ? std::string_view{} : trimmed(text.substr(comma + 1));
    }
    return names;
}

std::string joined_names(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

}  // namespace kestravon::host::sdl
