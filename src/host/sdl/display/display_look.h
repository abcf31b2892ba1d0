#pragma once
// How the window shows the emulated monitor's refreshes: monitor, what was
// lit in a row since the beam's last pass held for one refresh; beam, only
// what the beam saw at each row; crt, the monitor with scanlines and the last
// two refreshes blended as the phosphor's glow.
#include <SDL.h>

#include <array>
#include <string_view>
#include <vector>

#include "host/display/picture.h"

namespace kestravon::host::sdl {

enum class DisplayLook { monitor, beam, crt };
constexpr std::array<std::string_view, 3> display_look_names{"monitor", "beam", "crt"};

// The CRT look's strengths in percent: how much darker a scanline row is,
// and how bright the refresh before still glows where the picture is dark
// now (a pixel lit now shows as it is, as a freshly struck phosphor does).
struct CrtStrength {
    int scanlines = 30;
    int glow = 30;
    bool operator==(const CrtStrength&) const = default;
};

// The beam draws 200 lines a refresh. In a picture `rows` high each line is
// a band of rows; the last row of a band is the dark gap between lines (none
// where a line has fewer than two rows).
int rows_per_line(int rows);

// The CRT look on the CPU, for the window's own surface. The picture made is
// the picture on display blended with the one before, each beam line
// rows_per_line(area rows) rows high with its last row darkened: scaled to
// the area, the gaps fall on whole rows where the area is a whole multiple.
class CrtPicture {
public:
    // A new picture goes on display: `before`, the one on display until
    // now, becomes the glow; changed: its rows that the new one changes
    // (empty: all).
    void next(const Picture& before, const std::vector<bool>& changed);
    // The picture to scale into an area `area_rows` high; changed_rows() its
    // rows that differ from the one made before (all when whole).
    const Picture& make(const Picture& current, int area_rows, const CrtStrength& strength, bool whole);
    const std::vector<bool>& changed_rows() const { return changed_; }
    // The picture before the one on display (empty before the first change).
    const Picture& previous() const { return previous_; }
    // Counts the changes of previous(): a copy on the graphics card follows them.
    unsigned long long previous_changes() const { return previous_changes_; }

private:
    Picture previous_;
    std::vector<bool> changed_now_, changed_before_;  // of the picture on display, of the one before
    bool all_now_ = true, all_before_ = true;
    Picture made_;
    std::vector<bool> changed_;
    std::vector<std::uint32_t> lit_;  // one row of the picture with its glow
    int made_rows_ = -1;
    CrtStrength made_strength_;
    unsigned long long previous_changes_ = 0;
};

// The same with an SDL renderer, by textures and blending: the picture with
// the glow of the one before, composed at the picture's own size, then
// stretched to `rows` rows (nearest) with the scanlines drawn over it there,
// at the picture's width, where they cost the least.
class CrtTextures {
public:
    CrtTextures() = default;
    ~CrtTextures() { release(); }
    CrtTextures(const CrtTextures&) = delete;
    CrtTextures& operator=(const CrtTextures&) = delete;

    // The composed picture (nullptr where the renderer cannot draw into a
    // texture); leaves the renderer drawing into the window. The versions
    // count the pictures' changes: a picture is sent again only when its
    // version moved.
    SDL_Texture* composed(SDL_Renderer* renderer, const Picture& current, unsigned long long current_version,
                          const Picture& previous, unsigned long long previous_version, const CrtStrength& strength,
                          int rows);
    void release();

private:
    SDL_Texture* keyed_ = nullptr;     // the picture, transparent where dark
    SDL_Texture* previous_ = nullptr;  // the picture before
    SDL_Texture* composed_ = nullptr;  // at the picture's size
    SDL_Texture* lined_ = nullptr;     // stretched, with the scanlines
    unsigned long long keyed_version_ = 0, previous_version_ = 0;
    std::vector<std::uint32_t> keyed_pixels_;
};

// The dark gaps between the beam's lines over `target` of the render target
// (none where a line has fewer than two rows).
void draw_scanlines(SDL_Renderer* renderer, const SDL_Rect& target, int percent);

}  // namespace kestravon::host::sdl
