#pragma once
// Where the picture goes in the window: a 4:3 area with black bars around it,
// filled by a nearest-neighbour step to whole multiples of the source pixels
// and a linear step for the rest (crisp pixels at any size).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kestravon::host::sdl {

struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Area&) const = default;
};

// The largest 4:3 area that fits the output, centred.
Area letterbox(int output_w, int output_h);

// How the picture fills the window: fill, the largest 4:3 area (whole
// multiples, the rest smoothed); whole, whole multiples of the picture's own
// pixels in each direction, those nearest the 4:3 area; whole-4:3, a whole
// multiple across (even strokes) and exactly 4:3, the rows smoothed.
enum class Scaling { fill, whole, whole_4_3 };
constexpr std::array<std::string_view, 3> scaling_names{"fill", "whole", "whole-4:3"};

// Where a picture of source_w x source_h goes in the output, centred. The
// whole multiples are of the picture's own pixels, so that the text screen
// (640x400) has its own; where not even one fits, as fill.
Area picture_area(Scaling scaling, int source_w, int source_h, int output_w, int output_h);

// Whole-number factors for the nearest-neighbour step: the source is scaled
// to at least the area's size on each axis (so the linear step only shrinks
// it by less than one source pixel's worth), within the largest texture.
struct Factors {
    int x = 1, y = 1;
};
Factors prescale(int source_w, int source_h, const Area& area, int max_w, int max_h);

// The same two steps done on the CPU in one pass, for renderers that have no
// graphics hardware behind them: scales a source of source_w x source_h RGB
// pixels to w x h. Each output pixel is one source pixel, or a blend of two
// neighbours where it straddles their border.
class SharpScaler {
public:
    // Writes the scaled rows at out, pitch pixels apart. Given one flag per
    // source row, only the output rows made from a changed source row are
    // written. Returns the output rows written, first and one past the last
    // (equal when none).
    struct Rows {
        int first = 0, end = 0;
    };
    Rows scale(const std::vector<std::uint32_t>& source, int source_w, int source_h, int w, int h, std::uint32_t* out,
               std::size_t pitch, const std::vector<bool>& changed = {});

private:
    // Output pixel i takes source pixel index, blended with index + 1 by
    // weight/256.
    struct Tap {
        int index = 0;
        int weight = 0;
    };
    static std::vector<Tap> taps(int source, int target);
    void scale_row(const std::uint32_t* source, std::vector<std::uint32_t>& row) const;

    int source_w_ = 0, source_h_ = 0, w_ = 0, h_ = 0;
    int x_repeat_ = 0;  // w a whole multiple of source_w: each pixel this often, else 0
    std::vector<Tap> x_taps_, y_taps_;
    std::vector<std::uint32_t> upper_, lower_;  // the two source rows, scaled across
};

// The window's size is 320x240 times this: the given scale (reduced until the
// window fits the desktop), or else the largest whole number that fits nine
// tenths of the desktop.
int window_scale(int requested, int desktop_w, int desktop_h);

// The desktop's frame around a window: title bar and borders.
struct Frame {
    int top = 0, left = 0, bottom = 0, right = 0;
};
struct WindowSize {
    int w = 0, h = 0;
};
// The window's size: the size the player last gave it (width x height, when
// given and --scale is not) if it fits, else by window_scale; the window with
// its frame fits the usable desktop.
WindowSize window_size(int scale, int width, int height, int desktop_w, int desktop_h, const Frame& frame);

}  // namespace kestravon::host::sdl
