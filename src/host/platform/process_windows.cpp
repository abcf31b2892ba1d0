// Arguments and messages on Windows. kestravon.exe is a GUI program, so no
// console window opens when it is started from the desktop; started from a
// console, its messages go to that console, and otherwise into kestravon.log
// in the user's AppData\Roaming\KESTRAVON, time-stamped, and the help, the
// version or why it could not start into a message box. Its twin
// kestravon-cli.exe is a console program: a prompt waits for it.
// windows.h first: the other Windows headers need its definitions.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

#include "host/platform/message_log.h"
#include "host/platform/platform.h"
#include "host/platform/user_folders_windows.h"
#include "host/platform/wide_text_windows.h"

namespace kestravon::host::platform {

namespace {

// Started without a console: messages go to the log file, unseen.
bool no_console = false;

bool usable(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

// The C run-time cannot reopen a standard stream that was never open, so
// the C++ streams are given a file of their own instead.
// It is never closed: the streams write to it until the process ends.
std::ofstream& messages_file() {
    static auto* file = new std::ofstream;
    return *file;
}

// A console shows the UTF-8 the program writes, while it runs.
void console_in_utf8() {
    static const UINT before = GetConsoleOutputCP();
    if (before == 0 || before == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    std::atexit([] { SetConsoleOutputCP(before); });
}

// The log file, cut to its last megabyte, its lines time-stamped.
std::streambuf* open_log(std::ofstream& file) {
    const std::filesystem::path folder = game_folder_in(FOLDERID_RoamingAppData);
    if (folder.empty()) return nullptr;
    const std::filesystem::path log = folder / L"kestravon.log";
    trim_log(log);
    file.open(log, std::ios::app);
    if (!file) return nullptr;
    static auto* lines = new TimeStampedLines(*file.rdbuf(), [] { return std::time(nullptr); });
    return lines;
}

// Gives the streams whose handle is missing the parent's console, or else
// the log file.
void redirect_messages(bool out, bool err) {
    std::ofstream& file = messages_file();
    std::streambuf* target = nullptr;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        file.open(L"CONOUT$", std::ios::app);
        if (file) target = file.rdbuf();
    } else {
        no_console = true;
        target = open_log(file);
    }
    if (target == nullptr) return;
    if (!out) std::cout.rdbuf(target);
    if (!err) std::cerr.rdbuf(target);
}

}  // namespace

std::vector<std::string> arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return {argv, argv + argc};
    std::vector<std::string> result;
    for (int i = 0; i < count; ++i) result.push_back(utf8_text(wide[i]));
    LocalFree(wide);
    return result;
}

void prepare_messages() {
    const bool out = usable(STD_OUTPUT_HANDLE);
    const bool err = usable(STD_ERROR_HANDLE);
    if (!out || !err) redirect_messages(out, err);
    console_in_utf8();
}

void show_unseen(const std::string& text, bool error) {
    if (!no_console) return;
    MessageBoxW(nullptr, wide_text(text).c_str(), L"KESTRAVON", MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
}

std::string_view files_help() {
    return "Files: settings in %APPDATA%\\KESTRAVON\\settings.conf (AppData\\Roaming\\KESTRAVON in\n"
           "your user folder); F12 screenshots in Pictures\\KESTRAVON in your user folder;\n"
           "the messages of kestravon.exe started from the desktop in\n"
           "%APPDATA%\\KESTRAVON\\kestravon.log. Headless runs read no settings. The guide to\n"
           "input scripts, screenshots and traces: headless.txt beside kestravon.exe.\n"
           "From a console or a script, start kestravon-cli.exe: the same game, waited for.\n";
}

}  // namespace kestravon::host::platform
