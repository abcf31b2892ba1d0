/*
 * Passes an output's bytes to the platform's target functions, which open, write, finish or
 * discard the file. The constructor opens the target and then clears abandoned temporaries beside
 * it; writes follow, and commit() sends what is still buffered and finishes the target. The first
 * failure stays in error_ and turns later writes into no-ops, so a caller can write without
 * checking and look only at the result of commit().
 */
#include "host/platform/output_file.h"

#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

#include "host/platform/platform.h"
#include "host/run/user_words.h"

namespace kestravon::host {

namespace {

// Bytes gathered before they go to the file.
constexpr std::size_t buffer_size = 1 << 16;

// A file named OUTPUT.part.PID.XXXXXX: the temporary of output OUTPUT written
// by process PID.
struct Temporary {
    std::string output;
    long long writer = 0;
};

bool is_alphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Parsed from the end, since OUTPUT may itself hold dots and digits: "a.png.part.123.x1y2z3" loses
// "x1y2z3", ".", "123" and ".part.", which leaves output "a.png" and writer 123.
std::optional<Temporary> temporary_of(std::string_view name) {
    constexpr std::size_t random_length = 6;
    constexpr std::string_view middle = ".part.";
    if (name.size() < random_length + 1) return std::nullopt;
    for (const char c : name.substr(name.size() - random_length)) {
        if (!is_alphanumeric(c)) return std::nullopt;
    }
    name.remove_suffix(random_length);
    if (!name.ends_with('.')) return std::nullopt;
    name.remove_suffix(1);
    // When the rest is all digits the search gives npos, and npos + 1 wraps to 0, so the whole
    // rest counts as digits.
    const std::size_t digits = name.size() - (name.find_last_not_of("0123456789") + 1);
    // Eighteen digits always fit a long long, so std::stoll cannot throw.
    if (digits == 0 || digits > 18) return std::nullopt;
    const long long writer = std::stoll(std::string(name.substr(name.size() - digits)));
    name.remove_suffix(digits);
    if (!name.ends_with(middle) || name.size() == middle.size()) return std::nullopt;
    name.remove_suffix(middle.size());
    return Temporary{std::string(name), writer};
}

// The temporary files in each folder, by the name of their output: a folder is
// read once in a run, however many outputs are written there.
class Leftovers {
public:
    // The temporary files beside the output at path (taken from the list).
    std::vector<std::pair<std::string, long long>> take(const std::string& path) {
        const std::lock_guard lock(mutex_);
        const std::filesystem::path output = platform::file_path(path);
        std::filesystem::path folder = output.parent_path();
        if (folder.empty()) folder = ".";
        // The entry stays even when the folder held no temporaries or could not be read, so it is
        // not read again.
        auto [in_folder, first_time] = by_folder_.try_emplace(platform::file_name(folder));
        if (first_time) read_folder(folder, in_folder->second);
        std::vector<std::pair<std::string, long long>> found;
        const auto [begin, end] = in_folder->second.equal_range(platform::file_name(output.filename()));
        for (auto it = begin; it != end; ++it)
            found.emplace_back(platform::file_name(folder / it->second.first), it->second.second);
        // Taken entries go, so a later output of the same name does not try them again.
        in_folder->second.erase(begin, end);
        return found;
    }

private:
    using ByOutput = std::unordered_multimap<std::string, std::pair<std::string, long long>>;

    static void read_folder(const std::filesystem::path& folder, ByOutput& found) {
        std::error_code error;
        // An error just ends the listing: leftovers then stay, but the output can still be
        // written.
        for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
            const std::string name = platform::file_name(it->path().filename());
            if (const auto temporary = temporary_of(name)) {
                found.emplace(temporary->output, std::make_pair(name, temporary->writer));
            }
        }
    }

    std::mutex mutex_;
    std::unordered_map<std::string, ByOutput> by_folder_;
};

// Removes the temporary files a killed run left beside the output at path.
void remove_leftovers(const std::string& path, const std::string& shown_path) {
    static Leftovers leftovers;
    int removed = 0;
    for (const auto& [file, writer] : leftovers.take(path)) removed += remove_abandoned_temporary(file, writer) ? 1 : 0;
    if (removed > 0) {
        std::cerr << "kestravon: " << shown_path << ": removed " << removed
                  << (removed == 1 ? " temporary file" : " temporary files")
                  << " left beside it by a run that was stopped\n";
    }
}

}  // namespace

OutputFile::OutputFile(std::string path, Writing writing, Kind kind) : path_(std::move(path)), writing_(writing) {
    note(open_target(path_, target_));
    target_.durable = kind == Kind::durable;
    // Needs final_path from open_target, which for a link can lie in another folder. This output's
    // own new temporary may be listed too, but its writer is running, so it is kept.
    if (target_.replaces) remove_leftovers(target_.final_path, path_);
    buffer_.reserve(writing_ == Writing::gathered ? buffer_size : 0);
}

OutputFile::~OutputFile() {
    if (!committed_) discard_target(target_);
}

void OutputFile::note(const std::string& failure) {
    if (error_.empty() && !failure.empty()) error_ = shown_text(path_) + ": " + failure;
}

void OutputFile::flush() {
    if (is_open() && error_.empty() && !buffer_.empty()) note(write_target(target_, buffer_));
    // Cleared after a failure too: those bytes are dropped.
    buffer_.clear();
}

void OutputFile::write(std::string_view bytes) {
    if (!is_open() || !error_.empty()) return;
    if (writing_ == Writing::as_it_goes) {
        note(write_target(target_, bytes));
        return;
    }
    // Flushing first keeps the order: with 60000 bytes held, 10000 more would pass 65536, so the
    // 60000 go out and the 10000 are buffered. A piece of 65536 or more skips the buffer.
    if (buffer_.size() + bytes.size() > buffer_size) flush();
    if (bytes.size() >= buffer_size) {
        note(write_target(target_, bytes));
    } else {
        buffer_ += bytes;
    }
}

void OutputFile::rewrite_start(std::string_view bytes) {
    // Otherwise an old start still in the buffer would later be written over the new one.
    flush();
    if (is_open() && error_.empty() && rewritable()) note(rewrite_target_start(target_, bytes));
}

bool OutputFile::commit() {
    if (!is_open()) return false;
    // Before the check of error_, because this last write can fail as well.
    flush();
    if (!error_.empty()) {
        discard_target(target_);
        return false;
    }
    note(finish_target(target_));
    committed_ = error_.empty();
    return committed_;
}

}  // namespace kestravon::host
