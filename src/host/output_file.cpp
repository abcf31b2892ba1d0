/*
 * Gathers small writes in buffer_ and passes them on to the target in order. The first failure is
 * kept by note() and stops further output. commit() flushes and then finishes the target; an
 * earlier failure, or destruction without a successful commit, discards it.
 */
#include "host/output_file.h"

#include "host/user_words.h"

namespace kestravon::host {

namespace {

// Bytes gathered before they go to the file.
constexpr std::size_t buffer_size = 1 << 16;

}  // namespace

OutputFile::OutputFile(std::string path, Kind kind) : path_(std::move(path)) {
    note(open_target(path_, target_));
    target_.durable = kind == Kind::durable;
    buffer_.reserve(buffer_size);
}

OutputFile::~OutputFile() {
    if (!committed_) discard_target(target_);
}

void OutputFile::note(const std::string& failure) {
    if (error_.empty() && !failure.empty()) error_ = shown_text(path_) + ": " + failure;
}

void OutputFile::flush() {
    if (is_open() && error_.empty() && !buffer_.empty()) note(write_target(target_, buffer_));
    buffer_.clear();
}

void OutputFile::write(std::string_view bytes) {
    if (!is_open() || !error_.empty()) return;
    // Flushing first keeps the bytes in order when a block of 65536 bytes or more goes straight to
    // the target.
    if (buffer_.size() + bytes.size() > buffer_size) flush();
    if (bytes.size() >= buffer_size) {
        note(write_target(target_, bytes));
    } else {
        buffer_ += bytes;
    }
}

void OutputFile::rewrite_start(std::string_view bytes) {
    // Gathered bytes must reach the target before its start is rewritten.
    flush();
    if (is_open() && error_.empty() && rewritable()) note(rewrite_target_start(target_, bytes));
}

bool OutputFile::commit() {
    if (!is_open()) return false;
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
