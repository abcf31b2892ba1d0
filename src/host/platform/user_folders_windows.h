#pragma once
// The per-user folders Windows keeps for each kind of file.
#include <windows.h>

#include <filesystem>

namespace kestravon::host::platform {

// KNOWN_FOLDER (e.g. the user's Pictures or AppData\Roaming) with a
// KESTRAVON folder in it, created if needed; empty when it cannot be made.
std::filesystem::path game_folder_in(const GUID& known_folder);

}  // namespace kestravon::host::platform
