// Files and folders on Windows: names are turned from UTF-8 into the wide
// names of the Windows calls, so that any file name works.
// windows.h first: the other Windows headers need its definitions.
#include <windows.h>

#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include "host/platform/platform.h"
#include "host/platform/user_folders_windows.h"
#include "host/platform/wide_text_windows.h"

namespace kestravon::host::platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) {
    return _wfopen(path.c_str(), wide_text(mode).c_str());
}

// Opened without asking for access (a folder too, through the backup
// flag), only to read what the file is.
std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<FileIdentity> identity;
    BY_HANDLE_FILE_INFORMATION information{};
    if (GetFileType(file) == FILE_TYPE_CHAR) {
        identity = FileIdentity{0, 0, true};  // NUL, CON
    } else if (GetFileInformationByHandle(file, &information)) {
        identity = FileIdentity{information.dwVolumeSerialNumber,
                                (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow, false};
    }
    CloseHandle(file);
    return identity;
}

std::string path_key(const std::filesystem::path& path) {
    std::wstring name = path.native();
    if (!name.empty()) CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    return file_name(std::filesystem::path(name));
}

int open_null_device() { return _open("NUL", _O_WRONLY | _O_NOINHERIT); }

std::filesystem::path pictures_folder() { return game_folder_in(FOLDERID_Pictures); }

std::filesystem::path home_folder() { return {}; }

std::filesystem::path config_folder() { return game_folder_in(FOLDERID_RoamingAppData); }

}  // namespace kestravon::host::platform
