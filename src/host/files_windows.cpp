// Files and folders on Windows: names are turned from UTF-8 into the wide
// names of the Windows calls, so that any file name works.
// windows.h first: the other Windows headers need its definitions.
#include <windows.h>

#include <shlobj.h>

#include <fcntl.h>
#include <io.h>

#include "host/platform.h"
#include "host/user_folders.h"
#include "host/wide_text.h"

namespace kestravon::host::platform {

std::FILE* open_file(const std::string& path, const char* mode) {
    return _wfopen(wide_text(path).c_str(), wide_text(mode).c_str());
}

int open_null_device() { return _open("NUL", _O_WRONLY | _O_NOINHERIT); }

std::filesystem::path pictures_folder() { return game_folder_in(FOLDERID_Pictures); }

std::filesystem::path home_folder() { return {}; }

std::filesystem::path config_folder() { return game_folder_in(FOLDERID_RoamingAppData); }

}  // namespace kestravon::host::platform
