#pragma once
// The emulated monitor: refreshes of the display on machine time. Screen
// memory is not a frame buffer that is shown when it is finished: the beam
// takes each row from screen memory, in the palette of that moment, as it
// passes the row, about 60 times a second. The host calls advance() at every
// sync point (every millisecond and at the end of long operations); the rows
// the beam passed since the last call are copied then.
//
// The phosphor keeps a lit pixel until the beam passes its row again, so a
// refresh also shows what was lit in a row at a sync point since the beam's
// last pass, even when it was erased before the beam came round. The flight
// frame shows the cross and the beams for a few milliseconds of each frame,
// always at the same moment of a refresh; without this a cross could fall
// between the beam's passes in every refresh. Nothing stays longer than one
// refresh after it was erased, and what two passes running have shown (a
// cross standing still) goes at the next pass: it has been seen, and holding
// it would only delay the picture's answer to the stick.
//
// Both hosts use it from the start of the run: the window shows each refresh
// once the beam has completed it on the wall clock too; a headless run that
// can capture the shown picture writes the refreshes its captures ask for,
// the same refreshes the window would have shown.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "present/machine_time.h"
#include "present/screen.h"

namespace kestravon::host {

// What the beam showed of one text row: the blink phase when it passed, and
// the column of the text cursor on that row (0: no cursor on it).
struct TextRowLook {
    bool blink_on = true;
    int cursor_column = 0;
};

// How text row `row` (from 0) of the screen looks in the given phases.
TextRowLook text_row_look(const present::Screen& screen, int row, bool blink_on, bool cursor_on);

// One refresh, as the beam took it.
struct Refresh {
    present::DisplayMode mode = present::DisplayMode::text;
    // Graphics screen: the attributes shown and each row's palette.
    std::array<std::uint8_t, present::Screen::width * present::Screen::height> pixels{};
    std::array<std::array<std::uint8_t, 16>, present::Screen::height> palettes{};
    // What memory held as the beam passed each row, nothing held mixed in
    // (kept only when asked for: ScanOut::keep_beam_view).
    std::array<std::uint8_t, present::Screen::width * present::Screen::height> beam{};
    // Per pixel row, when the beam copied it straight from memory (nothing
    // held mixed in): the count of writes into that row of memory then. Rows
    // with the same count hold the same pixels, so they need no comparing.
    std::array<std::optional<std::uint32_t>, present::Screen::height> copied_at_writes{};
    // Text screen: the cells, and how each text row was shown.
    std::array<present::TextCell, present::Screen::text_columns_max * present::Screen::text_rows> cells{};
    std::array<TextRowLook, present::Screen::text_rows> text_rows{};
};

class ScanOut {
public:
    // One refresh: 262 lines, of which the first 200 are the picture and the
    // rest the vertical retrace. Refresh k starts at k periods of machine time.
    static constexpr present::Nanoseconds refresh_period = 16 * present::ns_per_ms;  // 62.5 Hz
    static constexpr int lines_per_refresh = 262;
    static constexpr int picture_lines = present::Screen::height;
    // Blinking text and the text cursor change every 263 ms: about 1.9 Hz.
    static constexpr present::Nanoseconds blink_half_period = 263 * present::ns_per_ms;

    // Watches from machine time 0, where what the screen holds counts as lit.
    explicit ScanOut(const present::Screen& screen);

    // Also keeps each refresh's `beam`: what the beam alone saw (off until asked).
    void keep_beam_view(bool keep) { keep_beam_ = keep; }

    // Takes the rows the beam passed up to now; completes refreshes on the way.
    void advance(present::Nanoseconds now);

    // The latest completed refresh and its number k (-1 before the first).
    const Refresh& latest() const { return *buffers_[1 - scanning_]; }
    long long latest_number() const { return latest_number_; }
    // The refresh the beam is in (or waits to start).
    long long scanning_number() const { return number_; }

    // The number of the first refresh that starts at or after t.
    static long long first_refresh_from(present::Nanoseconds t);
    // The machine time at which the beam starts picture line y of refresh k.
    static present::Nanoseconds line_time(long long k, int y);
    // The machine time at which refresh k is complete: the beam starts its last picture line.
    static present::Nanoseconds completion_time(long long k) { return line_time(k, picture_lines - 1); }
    static bool blink_on(present::Nanoseconds t) { return (t / blink_half_period) % 2 == 0; }

private:
    // Lines 0..n-1 of the current refresh have passed by t.
    int lines_due(present::Nanoseconds t) const;
    void take_lines(int first, int end, present::Nanoseconds now);
    void take_text_rows(int first, int end, present::Nanoseconds now);
    void hold_lit_rows();  // keeps what changed rows hold lit since the last call
    void restart_lit();    // what the screen holds now is what is lit
    void complete();

    const present::Screen& screen_;
    std::array<std::unique_ptr<Refresh>, 2> buffers_;
    int scanning_ = 0;      // the buffer being scanned; the other is the latest
    long long number_ = 0;  // the refresh being scanned
    long long latest_number_ = -1;
    int lines_taken_ = 0;
    bool keep_beam_ = false;
    present::DisplayMode scan_mode_ = present::DisplayMode::text;
    // The phosphor: per pixel the attribute lit since the beam last passed
    // (0: nothing held), and what memory held when it passed.
    std::array<std::uint8_t, present::Screen::width * present::Screen::height> lit_{};
    std::array<std::uint8_t, present::Screen::width * present::Screen::height> passed_{};
    std::array<std::uint32_t, present::Screen::height> writes_seen_{};
    std::array<bool, present::Screen::height> row_written_{};  // since the beam's last pass
    std::array<bool, present::Screen::height> holding_{};      // the row's lit_ holds something
};

}  // namespace kestravon::host
