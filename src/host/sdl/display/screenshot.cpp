/*
 * Prepares what a screenshot needs: the picture scaled on the CPU to its area without bars, a file
 * name not yet taken, and a path shortened for display.
 */
#include "host/sdl/display/screenshot.h"

#include <filesystem>

#include "host/platform/platform.h"
#include "host/sdl/display/scaling.h"

namespace kestravon::host::sdl {

Picture picture_as_shown(const Picture& picture, int width, int height, Scaling scaling) {
    const Area area = picture_area(scaling, picture.width, picture.height, width, height);
    // Nothing to scale to or from, so the picture goes back at its own size.
    if (area.w <= 0 || area.h <= 0 || picture.width <= 0) return picture;
    Picture shown;
    shown.width = area.w;
    shown.height = area.h;
    shown.pixels.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
    SharpScaler scaler;
    scaler.scale(picture.pixels, picture.width, picture.height, area.w, area.h, shown.pixels.data(),
                 static_cast<std::size_t>(area.w));
    return shown;
}

std::string path_for_note(const std::string& path, const std::filesystem::path& home) {
    const std::string prefix = platform::file_name(home);
    if (prefix.empty() || path.size() <= prefix.size() || !path.starts_with(prefix)) return path;
    // A separator must follow the prefix: with home "/home/u", "/home/u/a.png" becomes "~/a.png",
    // but "/home/user2/a.png" stays as it is.
    const char after = path[prefix.size()];
    if (after != '/' && after != '\\') return path;
    return "~" + path.substr(prefix.size());
}

std::string free_screenshot_path(const std::filesystem::path& folder, const std::string& name) {
    std::error_code error;
    if (!folder.empty()) std::filesystem::create_directories(folder, error);
    const std::string base = platform::file_name(folder / platform::file_path(name));
    std::string path = base + ".png";
    // With an error code given, exists() answers false on failure instead of throwing, so a folder
    // that cannot be read ends the loop too.
    for (int n = 2; std::filesystem::exists(platform::file_path(path), error); ++n) {
        path = base + "-" + std::to_string(n) + ".png";
    }
    return path;
}

}  // namespace kestravon::host::sdl
