#pragma once
// The operating system's side of the host, in small functions: each system
// has its own implementation in the files named *_posix.cpp or
// *_windows.cpp, and the build takes one of them. Texts and file names are
// UTF-8 throughout.
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestravon::host::platform {

// The program's arguments as UTF-8, the program's name first (on Windows
// read from the wide command line, so that any file name can be given).
std::vector<std::string> arguments(int argc, char** argv);

// Makes sure the program's messages on std::cout and std::cerr reach the
// player: a program without a console of its own (Windows, started from the
// desktop) writes them to the console it was started from, or else to a log
// file in the per-user settings folder.
void prepare_messages();
// Shows the player text that went to std::cout or std::cerr where it goes
// unseen there (a message box on Windows when there is no console): the help,
// the version, or (error) why the program could not start.
void show_unseen(const std::string& text, bool error);

// std::fopen of a path (on Windows through its wide name).
std::FILE* open_file(const std::filesystem::path& path, const char* mode);

// What makes a file the same file under any of its names: the device and
// inode on POSIX, the volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    // A character device (the null device, a terminal) takes any number of
    // outputs, and is never "the same file" as another name of it.
    bool character_device = false;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the file path names; empty when there is none (yet).
std::optional<FileIdentity> file_identity(const std::filesystem::path& path);
// A text that is the same for two names of a file that does not exist yet,
// from its absolute, resolved path: the path as it is on POSIX, in capitals
// on Windows (whose file names ignore case).
std::string path_key(const std::filesystem::path& path);
// The null device opened for writing, as a file descriptor; -1 on failure.
int open_null_device();
// Where screenshots taken in the window go (created on first use); empty
// means the current folder.
std::filesystem::path pictures_folder();
// The user's home folder, which notes show as "~"; empty where paths are
// shown in full.
std::filesystem::path home_folder();
// Where the window keeps its settings; empty when there is no such folder.
std::filesystem::path config_folder();
// The paragraph of --help on the files: where settings, screenshots and
// messages go, and where the guide to headless runs is.
std::string_view files_help();

// The local calendar time of a moment.
std::tm local_time(std::time_t moment);
// Whether an accelerated renderer is worth trying: false when there is
// surely no graphics hardware, so the picture is scaled on the CPU at once.
bool graphics_hardware_possible();
// Whether the program file carries its icon at every size, which its windows
// show (the .exe's icon resource on Windows); else the window is given one.
bool program_carries_icon();

// A path from a UTF-8 name, and back.
inline std::filesystem::path file_path(const std::string& name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
inline std::string file_name(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace kestravon::host::platform
