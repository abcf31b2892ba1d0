#pragma once
// Faults of the program itself and the end of the program, as exceptions.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kestravon::present {

// An operation was called with arguments outside its limits. The game never
// does this; reaching it means a bug. main reports it and exits with 70.
class ProgramError : public std::runtime_error {
public:
    ProgramError(std::string_view operation, std::string_view detail)
        : std::runtime_error(std::string(operation) + ": " + std::string(detail)) {}
};

// Thrown to unwind the program when it ends: by end_program (status 0), by the
// host when the window is closed (0), or by a headless time limit (3).
struct ProgramEnd {
    int status = 0;
    std::string message;  // printed on stderr when not empty
};

}  // namespace kestravon::present
