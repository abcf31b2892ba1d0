#pragma once
// A file written under a temporary name and given its real name only once it
// is complete, so that a failed or interrupted write leaves nothing that
// looks finished.
#include <cstdio>
#include <string>
#include <string_view>

namespace kestravon::host {

class OutputFile {
public:
    // Opens PATH.part; on failure is_open() is false and error() says why.
    explicit OutputFile(std::string path);
    ~OutputFile();  // removes the temporary file unless commit() succeeded
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool is_open() const { return file_ != nullptr; }
    void write(std::string_view bytes);
    std::FILE* stream() { return file_; }
    // Closes the file and renames it to its real name; false on any failure,
    // with the reason in error() (the temporary file is then removed).
    bool commit();
    const std::string& error() const { return error_; }
    const std::string& path() const { return path_; }

private:
    void fail(const std::string& what);

    std::string path_, temporary_;
    std::FILE* file_ = nullptr;
    std::string error_;
    bool committed_ = false;
};

}  // namespace kestravon::host
