/*
 * Bytes go to the ".part" file through stdio. The first failure is kept in error_, which stops
 * later write() calls and keeps commit() from renaming. Bytes put straight into stream() are
 * checked only by the ferror() in commit().
 */
#include "host/headless/output_file.h"

#include <cerrno>
#include <cstring>

namespace kestravon::host {

OutputFile::OutputFile(std::string path) : path_(std::move(path)), temporary_(path_ + ".part") {
    file_ = std::fopen(temporary_.c_str(), "wb");
    if (file_ == nullptr) error_ = path_ + ": cannot write: " + std::strerror(errno);
}

OutputFile::~OutputFile() {
    if (file_ != nullptr) std::fclose(file_);
    if (!committed_) std::remove(temporary_.c_str());
}

void OutputFile::write(std::string_view bytes) {
    if (file_ != nullptr && error_.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        fail("cannot write");
    }
}

void OutputFile::fail(const std::string& what) {
    if (error_.empty()) error_ = path_ + ": " + what + ": " + std::strerror(errno);
}

bool OutputFile::commit() {
    if (file_ == nullptr) return false;
    if (std::ferror(file_) != 0) fail("cannot write");
    // Closing flushes what stdio still buffers, so a full disk may show only here; the rename has
    // to wait for this result.
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (closed != 0) fail("cannot write");
    if (error_.empty() && std::rename(temporary_.c_str(), path_.c_str()) != 0) fail("cannot rename the finished file");
    committed_ = error_.empty();
    if (!committed_) std::remove(temporary_.c_str());
    return committed_;
}

}  // namespace kestravon::host
