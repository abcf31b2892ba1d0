/*
 * Queues captures under the number of the refresh they wait for and writes a PNG for each once the
 * scan-out has reached that number.
 */
#include "host/display/shown_captures.h"

namespace kestravon::host {

void ShownCaptures::request(const std::string& file, present::Nanoseconds now) {
    pending_.push_back({file, ScanOut::first_refresh_from(now)});
}

void ShownCaptures::write_due(const ScanOut& scan_out, const std::function<void(const std::string&)>& report) {
    const long long latest = scan_out.latest_number();
    bool painted = false;
    std::erase_if(pending_, [&](const Pending& capture) {
        if (capture.refresh > latest) return false;
        if (!painter_) painter_ = std::make_unique<RefreshPainter>();
        // Captures due together share one paint. If refreshes were skipped, one waiting for 5 gets
        // 9 when 9 is the latest.
        if (!painted) painter_->paint(scan_out.latest());
        painted = true;
        std::string error;
        if (!write_png(painter_->picture(), capture.file, error)) report(error);
        // A failed capture is dropped too, so it is reported once.
        return true;
    });
}

std::vector<std::string> ShownCaptures::waiting_files() const {
    std::vector<std::string> files;
    for (const Pending& capture : pending_) files.push_back(capture.file);
    return files;
}

}  // namespace kestravon::host
