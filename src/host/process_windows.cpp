// Arguments and messages on Windows. The .exe is a GUI program, so no console
// window opens when it is started from the desktop; started from a console,
// its messages go to that console, and otherwise into kestravon.log in the
// user's AppData\Roaming\KESTRAVON.
// windows.h first: the other Windows headers need its definitions.
#include <windows.h>

#include <shellapi.h>
#include <shlobj.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "host/platform.h"
#include "host/user_folders.h"
#include "host/wide_text.h"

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

// Gives the streams whose handle is missing the parent's console, or else
// the log file.
void redirect_messages(bool out, bool err) {
    std::filesystem::path target = L"CONOUT$";
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
        no_console = true;
        const std::filesystem::path folder = game_folder_in(FOLDERID_RoamingAppData);
        if (folder.empty()) return;
        target = folder / L"kestravon.log";
    }
    std::ofstream& file = messages_file();
    file.open(target, std::ios::app);
    if (!file) return;
    if (!out) std::cout.rdbuf(file.rdbuf());
    if (!err) std::cerr.rdbuf(file.rdbuf());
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

void alert(const std::string& message) {
    if (!no_console) return;
    MessageBoxW(nullptr, wide_text("KESTRAVON: " + message).c_str(), L"KESTRAVON", MB_OK | MB_ICONERROR);
}

}  // namespace kestravon::host::platform
