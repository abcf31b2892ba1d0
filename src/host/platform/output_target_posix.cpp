// Outputs on POSIX systems: stat to learn what a path names, mkostemp for a
// temporary file that no planted link can redirect, rename to finish. The
// writer holds a lock on its temporary file while it lives, so that another
// run can tell a file being written from one left by a run that was killed.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "host/platform/output_target.h"
#include "host/run/user_words.h"

namespace kestravon::host {

namespace {

std::string failed(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int descriptor(const OutputTarget& target) { return static_cast<int>(target.handle); }

// The mode a new file gets from the process's umask.
mode_t new_file_mode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// What to do with path: open it in place (a device or a pipe), or replace the
// regular file final_path names (through a link if there is one) or create it.
struct Plan {
    bool in_place = false;
    std::string final_path;
    std::optional<mode_t> mode;  // the replaced file's; none for a new file (the umask's)
};

// folders: known folders, not looked at again.
std::string plan_for(const std::string& path, Plan& plan, const ProbedFolders* folders = nullptr) {
    struct stat named {};
    if (::stat(path.c_str(), &named) == 0) {
        if (S_ISDIR(named.st_mode)) return "is a folder";
        if (!S_ISREG(named.st_mode)) {
            plan.in_place = true;
            return {};
        }
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) return failed("cannot find the file it names");
        plan.final_path = resolved;
        plan.mode = named.st_mode & 07777;
        return {};
    }
    if (errno != ENOENT) return failed("cannot look at it");
    struct stat link {};
    if (::lstat(path.c_str(), &link) == 0) return "is a link to a file that does not exist";
    plan.final_path = path;
    const std::string folder = folder_of(path);
    if (folders != nullptr && folders->contains(folder)) return {};
    struct stat in {};
    if (::stat(folder.c_str(), &in) != 0) return failed("cannot use its folder " + quoted_word(folder));
    if (!S_ISDIR(in.st_mode)) return quoted_word(folder) + " is not a folder";
    return {};
}

// A new file beside final_path named after this process, created exclusively
// (mkostemp never follows a link) and locked for as long as it is open.
std::string create_temporary(const Plan& plan, OutputTarget& target) {
    std::string name = plan.final_path + ".part." + std::to_string(::getpid()) + ".XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return failed("cannot create a temporary file beside it");
    // A file system without locks leaves the process id in the name to tell.
    ::flock(fd, LOCK_EX | LOCK_NB);
    if (::fchmod(fd, plan.mode ? *plan.mode : new_file_mode()) != 0) {
        const std::string error = failed("cannot set the mode of its temporary file");
        ::close(fd);
        ::unlink(name.c_str());
        return error;
    }
    target.handle = fd;
    target.replaces = true;
    target.rewritable = true;
    target.temporary = name;
    target.final_path = plan.final_path;
    return {};
}

std::string open_in_place(const std::string& path, OutputTarget& target) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failed("cannot open");
    struct stat opened {};
    target.handle = fd;
    target.replaces = false;
    target.rewritable = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    target.final_path = path;
    return {};
}

std::string write_at(int fd, std::string_view bytes, const off_t* offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = offset == nullptr ? ::write(fd, bytes.data() + done, bytes.size() - done)
                                                : ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                                           *offset + static_cast<off_t>(done));
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return failed("cannot write");
        done += static_cast<std::size_t>(wrote);
    }
    return {};
}

// The name is still free for the finished file, or names a regular file: a
// device node or a link that appeared there during the run is left alone.
std::string still_replaceable(const std::string& path) {
    struct stat now {};
    if (::lstat(path.c_str(), &now) != 0) return errno == ENOENT ? std::string{} : failed("cannot look at it");
    return S_ISREG(now.st_mode) ? std::string{} : "is no longer a regular file: it was not replaced";
}

}  // namespace

std::string open_target(const std::string& path, OutputTarget& target) {
    Plan plan;
    if (std::string error = plan_for(path, plan); !error.empty()) return error;
    return plan.in_place ? open_in_place(path, target) : create_temporary(plan, target);
}

std::string write_target(OutputTarget& target, std::string_view bytes) {
    return write_at(descriptor(target), bytes, nullptr);
}

std::string rewrite_target_start(OutputTarget& target, std::string_view bytes) {
    const off_t start = 0;
    return write_at(descriptor(target), bytes, &start);
}

std::string finish_target(OutputTarget& target) {
    const int fd = descriptor(target);
    target.handle = -1;
    std::string error;
    if (target.replaces && target.durable && ::fsync(fd) != 0) error = failed("cannot write");
    if (::close(fd) != 0 && error.empty()) error = failed("cannot write");
    if (target.replaces) {
        if (error.empty()) error = still_replaceable(target.final_path);
        if (error.empty() && std::rename(target.temporary.c_str(), target.final_path.c_str()) != 0) {
            error = failed("cannot give the finished file its name");
        }
        if (!error.empty()) ::unlink(target.temporary.c_str());
        target.replaces = false;  // nothing left to remove
    }
    return error;
}

void discard_target(OutputTarget& target) {
    if (target.handle >= 0) ::close(descriptor(target));
    target.handle = -1;
    if (target.replaces) ::unlink(target.temporary.c_str());
}

bool remove_abandoned_temporary(const std::string& path, long long writer) {
    // A writer still running (in this process's view) keeps its file, even
    // before it has taken its lock.
    if (writer <= 0 || writer > INT_MAX || ::kill(static_cast<pid_t>(writer), 0) == 0 || errno != ESRCH) {
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat file {};
    // A lock held means a writer whose process this one cannot see (another
    // container); a file system without locks keeps every file.
    const bool abandoned = ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    const bool removed = abandoned && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

std::string probe_target(const std::string& path, ProbedFolders* probed) {
    Plan plan;
    if (std::string error = plan_for(path, plan, probed); !error.empty() || plan.in_place) return error;
    // Beyond its folder's rights, only a name's length can keep its temporary
    // file from being made (a name too long).
    const std::string folder = folder_of(plan.final_path);
    const std::size_t slash = plan.final_path.rfind('/');
    const std::size_t length = plan.final_path.size() - (slash == std::string::npos ? 0 : slash + 1);
    if (probed != nullptr) {
        if (const auto found = probed->find(folder); found != probed->end() && found->second >= length) return {};
    }
    OutputTarget target;
    std::string error = create_temporary(plan, target);
    discard_target(target);
    if (error.empty() && probed != nullptr) {
        std::size_t& longest = (*probed)[folder];
        longest = std::max(longest, length);
    }
    return error;
}

}  // namespace kestravon::host
