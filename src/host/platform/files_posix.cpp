// Files and folders on a POSIX system.
#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>

#include "host/platform/platform.h"
#include "host/platform/user_folders_posix.h"

namespace kestravon::host::platform {

std::FILE* open_file(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::optional<FileIdentity> file_identity(const std::filesystem::path& path) {
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(named.st_dev), static_cast<std::uint64_t>(named.st_ino),
                        S_ISCHR(named.st_mode)};
}

std::string path_key(const std::filesystem::path& path) { return path.native(); }

int open_null_device() { return open("/dev/null", O_WRONLY | O_CLOEXEC); }

namespace {

// A variable set to an absolute path (a relative one is ignored, as the XDG
// rules ask); empty otherwise.
std::filesystem::path absolute_variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

const char* variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

// KESTRAVON in the desktop's Pictures folder, else the current folder.
std::filesystem::path pictures_folder() {
    const std::filesystem::path pictures =
        desktop_pictures_folder(variable("XDG_PICTURES_DIR"), variable("XDG_CONFIG_HOME"), absolute_variable("HOME"));
    return pictures.empty() ? pictures : pictures / "KESTRAVON";
}

std::filesystem::path home_folder() { return absolute_variable("HOME"); }

// $XDG_CONFIG_HOME/kestravon, else ~/.config/kestravon.
std::filesystem::path config_folder() {
    if (const auto config = absolute_variable("XDG_CONFIG_HOME"); !config.empty()) return config / "kestravon";
    if (const auto home = absolute_variable("HOME"); !home.empty()) return home / ".config" / "kestravon";
    return {};
}

}  // namespace kestravon::host::platform
