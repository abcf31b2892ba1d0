#pragma once
// Captures of what the display showed (`--shown`, a script's `shown`): each
// one asked for at a moment is the first refresh that starts at or after it,
// written as a PNG once the beam has completed that refresh.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/display/picture.h"
#include "host/display/scan_out.h"
#include "present/machine_time.h"

namespace kestravon::host {

class ShownCaptures {
public:
    void request(const std::string& file, present::Nanoseconds now);
    bool waiting() const { return !pending_.empty(); }
    // Writes each capture whose refresh the scan-out has completed; a file
    // that cannot be written is reported with the reason.
    void write_due(const ScanOut& scan_out, const std::function<void(const std::string&)>& report);
    // The files still waiting for their refresh.
    std::vector<std::string> waiting_files() const;

private:
    struct Pending {
        std::string file;
        long long refresh = 0;  // the refresh's number
    };
    std::vector<Pending> pending_;
    std::unique_ptr<RefreshPainter> painter_;  // made at the first capture
};

}  // namespace kestravon::host
