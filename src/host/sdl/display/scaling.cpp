/*
 * Works out where the picture stands in its output and how large the window is, and scales
 * pictures on the CPU. letterbox() gives the 4:3 area from which picture_area() derives the other
 * scalings. SharpScaler gives the result of repeating the picture by a whole factor and then
 * sampling it linearly, so that an enlarged picture is blended only around the edges between
 * source pixels. The repeated picture is never made: taps() lists which source pixels to mix on
 * each axis, and scale() keeps those lists until a size changes.
 */
#include "host/sdl/display/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kestravon::host::sdl {

namespace {

int ceil_div(int a, int b) { return (a + b - 1) / b; }

Area centred(int w, int h, int output_w, int output_h) { return Area{(output_w - w) / 2, (output_h - h) / 2, w, h}; }

// The whole factors just below and above the exact one, those that fit the room.
std::vector<int> whole_factors(int source, double exact, int room) {
    // The caller passes the whole output as room, so the upper factor may go beyond the 4:3 area.
    // For 200 rows, exact 3.6 and room 720, 3 fits (600) and 4 does not (800). The list can be
    // empty.
    std::vector<int> factors;
    for (const double f : {std::floor(exact), std::ceil(exact)}) {
        const int k = static_cast<int>(f);
        if (k >= 1 && source * k <= room && (factors.empty() || factors.back() != k)) factors.push_back(k);
    }
    return factors;
}

// How far a shape is from 4:3, as a ratio either way.
double off_four_by_three(int w, int h) { return std::abs(std::log(w * 3.0 / (h * 4.0))); }

// The factor on one axis, reduced until the scaled source fits the limit.
int factor(int source, int area, int max) {
    // Source 320, area 1000 and max 1024 start at 4 (1280) and end at 3 (960). The factor stays 1
    // even for a source larger than max.
    int k = std::max(1, ceil_div(area, source));
    while (k > 1 && source * k > max) --k;
    return k;
}

std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
    const auto w = static_cast<std::uint32_t>(weight);
    // Red and blue share one multiplication: the weights add up to 256, so blue's product stays
    // below red's bits and red's fits in 32.
    const std::uint32_t red_blue = (((a & 0xFF00FF) * (256 - w) + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
    const std::uint32_t green = (((a & 0x00FF00) * (256 - w) + (b & 0x00FF00) * w) >> 8) & 0x00FF00;
    return red_blue | green;
}

// The blend of two scaled rows, as blend() makes it for each pixel, taken
// channel by channel in 16-bit steps so that the compiler can take many
// pixels at once (the pictures' unused top byte is 0 and stays 0).
void blend_rows(const std::uint32_t* upper, const std::uint32_t* lower, int weight, std::uint32_t* out,
                std::size_t count) {
    const auto* __restrict a = reinterpret_cast<const std::uint8_t*>(upper);
    const auto* __restrict b = reinterpret_cast<const std::uint8_t*>(lower);
    auto* __restrict to = reinterpret_cast<std::uint8_t*>(out);
    const auto w = static_cast<std::uint16_t>(weight);
    const auto v = static_cast<std::uint16_t>(256 - weight);
    for (std::size_t i = 0; i < count * 4; ++i) {
        // The sum is at most 255 * 256 = 65280, which fits in 16 bits.
        to[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * v + b[i] * w) >> 8);
    }
}

// Each of count pixels K times over (K known to the compiler, which then
// writes many at once).
template <int K>
void repeat_pixels(const std::uint32_t* __restrict source, int count, std::uint32_t* __restrict out) {
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < K; ++j) out[i * K + j] = source[i];
    }
}

}  // namespace

Area letterbox(int output_w, int output_h) {
    if (output_w <= 0 || output_h <= 0) return {};
    Area area;
    // 1920 x 1080 gives 5760 >= 4320: the height fills and the width is 1440, leaving 240 on each
    // side.
    if (output_w * 3 >= output_h * 4) {
        area.h = output_h;
        area.w = output_h * 4 / 3;
    } else {
        area.w = output_w;
        area.h = output_w * 3 / 4;
    }
    area.x = (output_w - area.w) / 2;
    area.y = (output_h - area.h) / 2;
    return area;
}

Area picture_area(Scaling scaling, int source_w, int source_h, int output_w, int output_h) {
    const Area fill = letterbox(output_w, output_h);
    if (scaling == Scaling::fill || source_w <= 0 || source_h <= 0 || fill.w <= 0) return fill;
    if (scaling == Scaling::whole_4_3) {
        // Only the width is kept a whole multiple; the height follows from 4:3. A source 640 wide
        // in 1920 x 1080 gets 1440 / 640 = 2, so 1280 x 960 at (320, 60).
        const int k = fill.w / source_w;
        if (k == 0) return fill;
        return centred(source_w * k, source_w * k * 3 / 4, output_w, output_h);
    }
    // Of the pairs of whole factors around the exact 4:3 area, the one whose
    // shape is nearest 4:3; of two as near, the larger.
    Area best = fill;
    // Negative means no pair yet; if no factor fits, best stays the 4:3 area. A 320 x 200 source
    // in 1280 x 1000 can become 1280 x 800 or 1280 x 1000; the second is nearer 4:3 and wins,
    // though fill is only 960 high.
    double best_off = -1;
    for (const int kx : whole_factors(source_w, static_cast<double>(fill.w) / source_w, output_w)) {
        for (const int ky : whole_factors(source_h, static_cast<double>(fill.h) / source_h, output_h)) {
            const int w = source_w * kx, h = source_h * ky;
            const double off = off_four_by_three(w, h);
            const bool nearer = best_off < 0 || off < best_off - 1e-9;
            if (nearer || (off < best_off + 1e-9 && w * h > best.w * best.h)) {
                best = centred(w, h, output_w, output_h);
                best_off = off;
            }
        }
    }
    return best;
}

Factors prescale(int source_w, int source_h, const Area& area, int max_w, int max_h) {
    if (source_w <= 0 || source_h <= 0) return {};
    return Factors{factor(source_w, area.w, max_w), factor(source_h, area.h, max_h)};
}

// A weight other than 0 promises that index + 1 is a source pixel too, which scale_row() and
// scale() rely on. For 200 rows to 720, k is 4 and the step 800 / 720: output 0 falls at 0.06 and
// copies row 0; output 3 falls at 3.39, between texels 3 and 4, and mixes rows 0 and 1 with weight
// 100 of 256.
std::vector<SharpScaler::Tap> SharpScaler::taps(int source, int target) {
    const int k = std::max(1, ceil_div(target, source));
    const double step = static_cast<double>(source * k) / target;
    std::vector<Tap> result(static_cast<std::size_t>(target));
    for (int i = 0; i < target; ++i) {
        // The output pixel's centre on the whole-multiple grid, sampled
        // linearly between the two texels around it.
        const double centre = std::clamp((i + 0.5) * step - 0.5, 0.0, source * k - 1.0);
        const int texel = static_cast<int>(centre);
        const int left = texel / k;
        const int right = std::min(texel + 1, source * k - 1) / k;
        const int weight = right == left ? 0 : static_cast<int>(std::lround((centre - texel) * 256));
        result[static_cast<std::size_t>(i)] = Tap{left, weight};
    }
    return result;
}

void SharpScaler::scale_row(const std::uint32_t* source, std::vector<std::uint32_t>& row) const {
    std::uint32_t* __restrict out = row.data();
    // The window's usual sizes: a plain repeat, no blends.
    switch (x_repeat_) {
        // 0 marks a width that is no whole multiple of the source's: it takes the taps below.
        case 0: break;
        case 2: repeat_pixels<2>(source, source_w_, out); return;
        case 3: repeat_pixels<3>(source, source_w_, out); return;
        case 4: repeat_pixels<4>(source, source_w_, out); return;
        default:
            for (int i = 0; i < source_w_; ++i) {
                for (int j = 0; j < x_repeat_; ++j) *out++ = source[i];
            }
            return;
    }
    for (std::size_t x = 0; x < x_taps_.size(); ++x) {
        const Tap tap = x_taps_[x];
        // Testing for weight 0 also keeps the last pixel from reading past the row.
        out[x] = tap.weight == 0 ? source[tap.index] : blend(source[tap.index], source[tap.index + 1], tap.weight);
    }
}

SharpScaler::Rows SharpScaler::scale(const std::vector<std::uint32_t>& source, int source_w, int source_h, int w, int h,
                                     std::uint32_t* out, std::size_t pitch, const std::vector<bool>& changed) {
    if (source_w != source_w_ || source_h != source_h_ || w != w_ || h != h_) {
        source_w_ = source_w;
        source_h_ = source_h;
        w_ = w;
        h_ = h;
        x_taps_ = taps(source_w, w);
        y_taps_ = taps(source_h, h);
        x_repeat_ = w % source_w == 0 ? w / source_w : 0;
        upper_.resize(static_cast<std::size_t>(w));
        lower_.resize(static_cast<std::size_t>(w));
    }
    // Rows passed over keep what out holds, so a non-empty changed needs an out that still has the
    // previous picture at this size.
    const auto is_changed = [&changed](int row) { return changed.empty() || changed[static_cast<std::size_t>(row)]; };
    Rows written{h, 0};
    // The source rows held in upper_ and lower_, -1 for none; forgotten between calls, as the
    // source's pixels may have changed.
    int upper_row = -1;
    int lower_row = -1;
    for (int y = 0; y < h; ++y, out += pitch) {
        const Tap tap = y_taps_[static_cast<std::size_t>(y)];
        // The weight is tested first, so that changed is not read past its last row.
        if (!is_changed(tap.index) && !(tap.weight != 0 && is_changed(tap.index + 1))) continue;
        written.first = std::min(written.first, y);
        written.end = y + 1;
        if (tap.index != upper_row) {
            if (tap.index == lower_row) {
                // Going down, the lower row of one blend becomes the upper row of the next; the
                // swap saves scaling it again.
                std::swap(upper_, lower_);
                lower_row = -1;
            } else {
                scale_row(&source[static_cast<std::size_t>(tap.index * source_w)], upper_);
            }
            upper_row = tap.index;
        }
        if (tap.weight == 0) {
            std::memcpy(out, upper_.data(), upper_.size() * sizeof(std::uint32_t));
            continue;
        }
        if (lower_row != tap.index + 1) {
            scale_row(&source[static_cast<std::size_t>((tap.index + 1) * source_w)], lower_);
            lower_row = tap.index + 1;
        }
        blend_rows(upper_.data(), lower_.data(), tap.weight, out, upper_.size());
    }
    // Nothing was written and first is still h: the range becomes {0, 0}.
    if (written.end == 0) written.first = 0;
    return written;
}

int window_scale(int requested, int desktop_w, int desktop_h) {
    if (desktop_w <= 0 || desktop_h <= 0) return std::max(1, requested);
    if (requested > 0) return std::max(1, std::min({requested, desktop_w / 320, desktop_h / 240}));
    // Without a request, the window takes at most nine tenths of the desktop, but at least scale
    // 1. 1920 x 1080 gives the smaller of 1728 / 320 = 5 and 972 / 240 = 4.
    return std::max(1, std::min(desktop_w * 9 / 10 / 320, desktop_h * 9 / 10 / 240));
}

WindowSize window_size(int scale, int width, int height, int desktop_w, int desktop_h, const Frame& frame) {
    const int room_w = desktop_w - frame.left - frame.right;
    const int room_h = desktop_h - frame.top - frame.bottom;
    const bool known_desktop = desktop_w > 0 && desktop_h > 0;
    // An exact size is taken only with scale 0 and if it fits inside the frame's room; otherwise a
    // whole scale is chosen.
    if (scale == 0 && width > 0 && height > 0 && (!known_desktop || (width <= room_w && height <= room_h))) {
        return {width, height};
    }
    // A frame taking 30 rows of 1920 x 1080 leaves 1050, and 945 / 240 = 3: the automatic window
    // is then 960 x 720.
    const int k = known_desktop ? window_scale(scale, room_w, room_h) : window_scale(scale, 0, 0);
    return {320 * k, 240 * k};
}

}  // namespace kestravon::host::sdl
