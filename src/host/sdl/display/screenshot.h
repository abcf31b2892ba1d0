#pragma once
// F12: the picture as the window shows it (4:3, crisp pixels), saved in the
// desktop's Pictures folder (KESTRAVON in it) under a name with the date and time.
#include <filesystem>
#include <string>

#include "host/display/picture.h"
#include "host/sdl/display/scaling.h"

namespace kestravon::host::sdl {

// The picture scaled to its area in width x height, as the window scales it
// (without the bars).
Picture picture_as_shown(const Picture& picture, int width, int height, Scaling scaling = Scaling::fill);

// The path as a note shows it: under home, "~" for home.
std::string path_for_note(const std::string& path, const std::filesystem::path& home);

// folder/kestravon-YYYYMMDD-HHMMSS.png (with -2, -3, ... when taken), the
// folder made when needed; name is the part before ".png".
std::string free_screenshot_path(const std::filesystem::path& folder, const std::string& name);

}  // namespace kestravon::host::sdl
