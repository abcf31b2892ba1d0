// Outputs on Windows: a file is written under a new temporary name created
// exclusively beside it (CREATE_NEW) and moved onto its real name when
// complete (MoveFileEx replaces an existing file); a device or a pipe (NUL,
// CON, \\.\pipe\...) is written in place. Names are UTF-8, turned into the
// wide names of the Windows calls.
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

#include "host/platform/output_target.h"
#include "host/platform/wide_text_windows.h"
#include "host/run/user_words.h"

namespace kestravon::host {

namespace {

using platform::wide_text;

// The system's reason for the last failure, without the full stop and line end.
std::string failed(std::string_view what) {
    const DWORD code = GetLastError();
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
        MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? platform::utf8_text(text) : "error " + std::to_string(code);
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) {
        reason.pop_back();
    }
    return std::string(what) + ": " + reason;
}

HANDLE handle_of(const OutputTarget& target) { return reinterpret_cast<HANDLE>(target.handle); }

bool is_folder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::wstring folder_of(const std::wstring& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? L"." : parent.wstring();
}

// What to do with path: open it in place (a device or a pipe, whose handle is
// then open), or create or replace a file.
struct Plan {
    HANDLE in_place = INVALID_HANDLE_VALUE;
};

std::string plan_for(const std::string& path, Plan& plan) {
    const std::wstring name = wide_text(path);
    if (is_folder(name)) return "is a folder";
    const HANDLE existing = CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (existing != INVALID_HANDLE_VALUE) {
        if (GetFileType(existing) != FILE_TYPE_DISK) {
            plan.in_place = existing;
            return {};
        }
        CloseHandle(existing);
        return {};
    }
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return {};  // replaced, if it can be
    const std::wstring folder = folder_of(name);
    // In the words of the other systems, so that the message reads the same.
    if (!is_folder(folder)) {
        return "cannot use its folder " + quoted_word(platform::utf8_text(folder.c_str())) + ": " +
               std::strerror(ENOENT);
    }
    return {};
}

// Six characters for a temporary file's name.
std::string random_characters(std::mt19937& random) {
    constexpr std::string_view characters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string text(6, ' ');
    for (char& c : text) c = characters[random() % characters.size()];
    return text;
}

// A new file beside path, named after this process, under a name no other
// file has; opened unshared, so that no other process can remove it meanwhile.
std::string create_temporary(const std::string& path, OutputTarget& target) {
    std::random_device seed;
    std::mt19937 random(seed());
    const std::string start = path + ".part." + std::to_string(GetCurrentProcessId()) + ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = start + random_characters(random);
        const HANDLE file =
            CreateFileW(wide_text(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_FILE_EXISTS) continue;
            return failed("cannot create a temporary file beside it");
        }
        target.handle = reinterpret_cast<std::intptr_t>(file);
        target.replaces = true;
        target.rewritable = true;
        target.temporary = name;
        target.final_path = path;
        return {};
    }
    return failed("cannot create a temporary file beside it");
}

std::string write_all(HANDLE file, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD wrote = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &wrote, nullptr) || wrote == 0) return failed("cannot write");
        done += wrote;
    }
    return {};
}

// Moves the finished file onto its name. Antivirus programs, the search
// indexer or another program reading the old file hold it for a moment, and
// meanwhile the move is refused: it is tried again over about a second.
bool move_into_place(const std::wstring& temporary, const std::wstring& final_path) {
    constexpr DWORD waits_ms[] = {10, 20, 40, 80, 150, 250, 450};
    for (const DWORD wait : waits_ms) {
        if (MoveFileExW(temporary.c_str(), final_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION) {
            return false;
        }
        Sleep(wait);
    }
    return MoveFileExW(temporary.c_str(), final_path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

std::string open_target(const std::string& path, OutputTarget& target) {
    Plan plan;
    if (std::string error = plan_for(path, plan); !error.empty()) return error;
    if (plan.in_place == INVALID_HANDLE_VALUE) return create_temporary(path, target);
    target.handle = reinterpret_cast<std::intptr_t>(plan.in_place);
    target.replaces = false;
    target.rewritable = false;
    target.final_path = path;
    return {};
}

std::string write_target(OutputTarget& target, std::string_view bytes) { return write_all(handle_of(target), bytes); }

std::string rewrite_target_start(OutputTarget& target, std::string_view bytes) {
    const HANDLE file = handle_of(target);
    LARGE_INTEGER end{};
    const LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, &end, FILE_CURRENT) || !SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) {
        return failed("cannot write");
    }
    std::string error = write_all(file, bytes);
    if (!SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && error.empty()) error = failed("cannot write");
    return error;
}

std::string finish_target(OutputTarget& target) {
    const HANDLE file = handle_of(target);
    target.handle = -1;
    std::string error;
    if (target.replaces && target.durable && !FlushFileBuffers(file)) error = failed("cannot write");
    if (!CloseHandle(file) && error.empty()) error = failed("cannot write");
    if (target.replaces) {
        const std::wstring temporary = wide_text(target.temporary);
        if (error.empty() && !move_into_place(temporary, wide_text(target.final_path))) {
            error = failed("cannot give the finished file its name");
        }
        if (!error.empty()) DeleteFileW(temporary.c_str());
        target.replaces = false;  // nothing left to remove
    }
    return error;
}

void discard_target(OutputTarget& target) {
    if (target.handle != -1) CloseHandle(handle_of(target));
    target.handle = -1;
    if (target.replaces) DeleteFileW(wide_text(target.temporary).c_str());
}

bool remove_abandoned_temporary(const std::string& path, long long writer) {
    if (writer <= 0 || writer > static_cast<long long>(MAXDWORD)) return false;
    const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(writer));
    if (process != nullptr) {
        DWORD code = 0;
        const bool running = GetExitCodeProcess(process, &code) && code == STILL_ACTIVE;
        CloseHandle(process);
        if (running) return false;
    } else if (GetLastError() != ERROR_INVALID_PARAMETER) {
        return false;  // there is such a process, not this user's
    }
    // A file its writer still has open cannot be deleted.
    return DeleteFileW(wide_text(path).c_str()) != 0;
}

std::string probe_target(const std::string& path, ProbedFolders*) {
    Plan plan;
    if (std::string error = plan_for(path, plan); !error.empty()) return error;
    if (plan.in_place != INVALID_HANDLE_VALUE) {
        CloseHandle(plan.in_place);
        return {};
    }
    OutputTarget target;
    std::string error = create_temporary(path, target);
    discard_target(target);
    return error;
}

}  // namespace kestravon::host
