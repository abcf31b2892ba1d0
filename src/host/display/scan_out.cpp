#include "host/display/scan_out.h"

#include <algorithm>

namespace kestravon::host {

namespace {

using present::Nanoseconds;
using present::Screen;

constexpr int width = Screen::width;
constexpr int lines_per_text_row = Screen::height / Screen::text_rows;  // 8

Nanoseconds refresh_start(long long k) { return k * ScanOut::refresh_period; }

// The beam passes a pixel row: it shows memory or, where memory holds the
// background, what was lit there. Afterwards only what this pass found lit
// but the one before did not is held; what two passes running found lit has
// been seen and goes as soon as it is erased. True when something is held.
// (Written without branches so that the compiler can take many pixels at once.)
bool pass_row(const std::uint8_t* __restrict memory, std::uint8_t* __restrict lit, std::uint8_t* __restrict passed,
              std::uint8_t* __restrict out) {
    std::uint8_t held = 0;
    for (int x = 0; x < width; ++x) {
        const std::uint8_t now = memory[x];
        out[x] = now != 0 ? now : lit[x];
        const std::uint8_t still_held = now == passed[x] ? 0 : now;
        lit[x] = still_held;
        held |= still_held;
        passed[x] = now;
    }
    return held != 0;
}

// What a written row holds lit since the beam's last pass: what memory holds
// that it did not then. (Without branches, as pass_row.)
void hold_lit(const std::uint8_t* __restrict memory, const std::uint8_t* __restrict passed,
              std::uint8_t* __restrict lit) {
    for (int x = 0; x < width; ++x) {
        const std::uint8_t now = memory[x];
        const bool newly_lit = (now != 0) & (now != passed[x]);
        lit[x] = newly_lit ? now : lit[x];
    }
}

}  // namespace

TextRowLook text_row_look(const Screen& screen, int row, bool blink_on, bool cursor_on) {
    // A pending wrap leaves the cursor after the last column: it shows there.
    const bool cursor_here = cursor_on && screen.cursor_visible() && screen.cursor_row() == row + 1;
    return TextRowLook{blink_on, cursor_here ? std::min(screen.cursor_column(), Screen::text_columns_max) : 0};
}

ScanOut::ScanOut(const Screen& screen)
    : screen_(screen), buffers_{std::make_unique<Refresh>(), std::make_unique<Refresh>()} {
    scan_mode_ = screen_.mode();
    restart_lit();
}

long long ScanOut::first_refresh_from(Nanoseconds t) { return (t + refresh_period - 1) / refresh_period; }

Nanoseconds ScanOut::line_time(long long k, int y) {
    return refresh_start(k) + (y * refresh_period + lines_per_refresh - 1) / lines_per_refresh;
}

int ScanOut::lines_due(Nanoseconds t) const {
    const Nanoseconds since = t - refresh_start(number_);
    if (since < 0) return 0;
    const Nanoseconds lines = since * lines_per_refresh / refresh_period + 1;
    return static_cast<int>(std::min<Nanoseconds>(lines, picture_lines));
}

void ScanOut::advance(Nanoseconds now) {
    if (screen_.mode() != scan_mode_) {
        // A mode switch: the refresh in progress shows the new screen whole.
        scan_mode_ = screen_.mode();
        lines_taken_ = 0;
        restart_lit();
    }
    if (scan_mode_ == present::DisplayMode::graphics) hold_lit_rows();
    for (;;) {
        const int due = lines_due(now);
        if (due <= lines_taken_) return;
        take_lines(lines_taken_, due, now);
        lines_taken_ = due;
        if (due < picture_lines) return;
        complete();
        // After a long operation the refreshes it spanned all showed the
        // same memory: go on with the one in progress now.
        number_ = std::max<long long>(number_ + 1, now / refresh_period);
        lines_taken_ = 0;
    }
}

void ScanOut::take_lines(int first, int end, Nanoseconds now) {
    Refresh& refresh = *buffers_[static_cast<std::size_t>(scanning_)];
    refresh.mode = scan_mode_;
    if (scan_mode_ == present::DisplayMode::text) {
        take_text_rows((first + lines_per_text_row - 1) / lines_per_text_row,
                       (end + lines_per_text_row - 1) / lines_per_text_row, now);
        return;
    }
    const auto& pixels = screen_.pixels();
    for (int y = first; y < end; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        const std::uint8_t* memory = pixels.data() + row;
        std::uint8_t* out = refresh.pixels.data() + row;
        refresh.palettes[static_cast<std::size_t>(y)] = screen_.palette();
        // A row not written since the beam's last pass, with nothing held,
        // shows what memory holds.
        const auto index = static_cast<std::size_t>(y);
        if (keep_beam_) std::copy(memory, memory + width, refresh.beam.data() + row);
        if (!row_written_[index] && !holding_[index]) {
            // This buffer may hold the row from the pass before last already.
            const std::uint32_t writes = screen_.row_writes()[index];
            if (refresh.copied_at_writes[index] != writes) {
                std::copy(memory, memory + width, out);
                refresh.copied_at_writes[index] = writes;
            }
            continue;
        }
        refresh.copied_at_writes[index].reset();
        row_written_[index] = false;
        holding_[index] = pass_row(memory, lit_.data() + row, passed_.data() + row, out);
    }
}

void ScanOut::take_text_rows(int first, int end, Nanoseconds now) {
    Refresh& refresh = *buffers_[static_cast<std::size_t>(scanning_)];
    constexpr int columns = Screen::text_columns_max;
    const auto& cells = screen_.cells();
    for (int r = first; r < end; ++r) {
        const auto begin = cells.begin() + static_cast<std::ptrdiff_t>(r) * columns;
        std::copy(begin, begin + columns, refresh.cells.begin() + static_cast<std::ptrdiff_t>(r) * columns);
        const bool phase = blink_on(now);
        refresh.text_rows[static_cast<std::size_t>(r)] = text_row_look(screen_, r, phase, phase);
    }
}

void ScanOut::hold_lit_rows() {
    const auto& writes = screen_.row_writes();
    if (writes == writes_seen_) return;  // nothing drawn since the last call: most sync points
    const auto& pixels = screen_.pixels();
    for (std::size_t y = 0; y < writes.size(); ++y) {
        if (writes[y] == writes_seen_[y]) continue;
        writes_seen_[y] = writes[y];
        row_written_[y] = true;
        hold_lit(pixels.data() + y * width, passed_.data() + y * width, lit_.data() + y * width);
    }
}

void ScanOut::restart_lit() {
    lit_ = screen_.pixels();
    passed_.fill(0);
    holding_.fill(true);
    writes_seen_ = screen_.row_writes();
    row_written_.fill(false);
}

void ScanOut::complete() {
    latest_number_ = number_;
    scanning_ = 1 - scanning_;
}

}  // namespace kestravon::host
