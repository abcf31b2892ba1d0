#pragma once
// Keys of a script lost to the full key buffer (the program was not reading
// keys): the first few are reported one by one with the script's line, the
// rest summed up once the run ends. The same in a headless run and a replay
// in the window.
#include <string>

namespace kestravon::host {

class LostKeys {
public:
    explicit LostKeys(std::string script) : script_(std::move(script)) {}

    // The key of the script's line was lost.
    void lose(int line);
    // The line about the keys that were not reported one by one, if any.
    void report_rest() const;

private:
    std::string script_;
    int lost_ = 0;
    int last_line_ = 0;
};

}  // namespace kestravon::host
