#pragma once
// Makes RGB pictures in the palette's colours, of the screen memory or of a
// refresh of the display: 320x200 for the graphics screen, 640x400 for the
// 80x25 text screen (8x16 glyphs). Shared by screenshots and the window.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/display/scan_out.h"
#include "present/screen.h"

namespace kestravon::host {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row-major
};

// What screen memory holds now. blink_on: the phase of blinking text (true =
// blinking characters shown); cursor_on: the phase of the blinking cursor.
Picture make_picture(const present::Screen& screen, bool blink_on = true, bool cursor_on = false);

// The size x size square of the picture whose top-left corner is at x, y
// (inside the picture).
Picture cropped(const Picture& picture, int x, int y, int size);

// Keeps a picture of the refreshes it is given, repainting only the rows
// that differ from the refresh painted before. Allocates only when the
// picture changes size (a mode switch).
class RefreshPainter {
public:
    RefreshPainter();
    // Returns whether the picture changed. beam: the graphics screen as the
    // beam alone saw it (the refresh's `beam`), without what the phosphor held.
    bool paint(const Refresh& refresh, bool beam = false);
    const Picture& picture() const { return picture_; }
    // One flag per row of the picture: repainted by the last paint.
    const std::vector<bool>& changed_rows() const { return changed_rows_; }

private:
    void mark_changed(int first_row, int rows);

    Picture picture_;
    std::vector<bool> changed_rows_;
    std::unique_ptr<Refresh> painted_;  // the refresh picture_ shows
    bool empty_ = true;
    bool beam_ = false;  // picture_ shows the beam's view
};

// Writes a PNG; on failure returns false with the reason in error (a file
// that could not be completed is removed).
bool write_png(const Picture& picture, const std::string& path, std::string& error);

}  // namespace kestravon::host
