/*
 * Finds a known folder through the shell and makes sure it has a KESTRAVON folder, reporting
 * failure as an empty path.
 */
#include "host/platform/user_folders_windows.h"

// windows.h first: the other Windows headers need its definitions.
#include <windows.h>

#include <shlobj.h>

namespace kestravon::host::platform {

std::filesystem::path game_folder_in(const GUID& known_folder) {
    PWSTR base = nullptr;
    const HRESULT found = SHGetKnownFolderPath(known_folder, KF_FLAG_CREATE, nullptr, &base);
    std::filesystem::path folder;
    if (SUCCEEDED(found)) folder = std::filesystem::path(base) / L"KESTRAVON";
    // The buffer is the caller's to free even when the call failed; null is accepted.
    CoTaskMemFree(base);
    std::error_code error;
    // Asked first because create_directories also returns false for a folder that already exists.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
        !std::filesystem::create_directories(folder, error)) {
        folder.clear();
    }
    return folder;
}

}  // namespace kestravon::host::platform
