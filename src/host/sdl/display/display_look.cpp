/*
 * Gives a picture the look of a CRT in two ways: CrtPicture computes the pixels itself, and
 * CrtTextures composes them with SDL textures. In both, a lit pixel shows as it is, a dark one can
 * show a dimmed trace of the picture before, and the last row of each beam line is darkened where
 * there is room. CrtPicture needs next() when the picture changes, before make(), because make()
 * redraws only rows marked in the last two next() calls unless something forces a full redraw.
 */
#include "host/sdl/display/display_look.h"

#include <algorithm>

namespace kestravon::host::sdl {

namespace {

constexpr int beam_lines = 200;

}  // namespace

// Whole rows per beam line: 399 rows give 1, 400 give 2 and 900 give 4. A result of 1 leaves no
// room for gap rows.
int rows_per_line(int rows) { return rows / beam_lines >= 2 ? rows / beam_lines : 1; }

void CrtPicture::next(const Picture& before, const std::vector<bool>& changed) {
    previous_ = before;
    ++previous_changes_;
    // The marks of the change before are kept because a row that glowed after it must be redrawn
    // once more to lose the glow, even if the picture's row is now unchanged.
    changed_before_ = changed_now_;
    all_before_ = all_now_;
    changed_now_ = changed;
    all_now_ = changed.empty();
}

const Picture& CrtPicture::make(const Picture& current, int area_rows, const CrtStrength& strength, bool whole) {
    const int n = rows_per_line(area_rows);
    const int source_h = current.height;
    // An area of 900 rows gives n = 4 and 800 rows; with n = 1 the picture keeps its own height.
    const int rows = n > 1 ? beam_lines * n : source_h;
    const int w = current.width;
    const bool same_shape = previous_.width == w && previous_.height == source_h;
    whole = whole || made_.width != w || made_.height != rows || made_rows_ != area_rows ||
            !(made_strength_ == strength) || all_now_ || all_before_;
    made_rows_ = area_rows;
    made_strength_ = strength;
    made_.width = w;
    made_.height = rows;
    made_.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(rows));
    changed_.assign(static_cast<std::size_t>(rows), whole);
    // Per channel value: as it glows from the refresh before, and as a gap row shows it.
    const auto glow = static_cast<std::uint32_t>(std::clamp(strength.glow, 0, 100) * 256 / 100);
    const auto keep = static_cast<std::uint32_t>(100 - std::clamp(strength.scanlines, 0, 100));
    std::array<std::uint8_t, 256> glowing{}, gap_value{};
    for (std::uint32_t v = 0; v < 256; ++v) {
        // A glow of 50 gives a factor of 128, so 200 becomes 100; scanlines of 30 keep 70 percent,
        // so 200 becomes 140.
        glowing[v] = static_cast<std::uint8_t>((v * glow + 128) >> 8);
        gap_value[v] = static_cast<std::uint8_t>(v * keep / 100);
    }
    const auto through = [](const std::array<std::uint8_t, 256>& table, std::uint32_t pixel) {
        return static_cast<std::uint32_t>(table[(pixel >> 16) & 0xFF]) << 16 |
               static_cast<std::uint32_t>(table[(pixel >> 8) & 0xFF]) << 8 | table[pixel & 0xFF];
    };
    const auto changed = [this](int source_row) {
        const auto r = static_cast<std::size_t>(source_row);
        return (r < changed_now_.size() && changed_now_[r]) || (r < changed_before_.size() && changed_before_[r]);
    };
    lit_.resize(static_cast<std::size_t>(w));
    int lit_row = -1;  // the picture's row lit_ holds
    for (int y = 0; y < rows; ++y) {
        // The picture's row this row shows: beam line y / n, and within the
        // line the picture's rows in turn (the text screen has two a line).
        const int line = y / n;
        const int source_row =
            n > 1 ? std::min(line * source_h / beam_lines + (y % n) * source_h / beam_lines / n, source_h - 1) : y;
        if (!whole && !changed(source_row)) continue;
        changed_[static_cast<std::size_t>(y)] = true;
        // Neighbouring rows can show the same source row, so lit_ is worked out once and reused.
        if (source_row != lit_row) {
            // Lit now shows as it is; dark now shows the glow of before.
            const std::uint32_t* now = current.pixels.data() + static_cast<std::size_t>(source_row * w);
            // When the shapes differ, the current row stands in for the one before, so no glow
            // appears and no row of another size is read.
            const std::uint32_t* before =
                same_shape ? previous_.pixels.data() + static_cast<std::size_t>(source_row * w) : now;
            for (int x = 0; x < w; ++x) {
                const std::uint32_t pixel = now[x];
                lit_[static_cast<std::size_t>(x)] = pixel != 0 || before[x] == 0 ? pixel : through(glowing, before[x]);
            }
            lit_row = source_row;
        }
        std::uint32_t* out = made_.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        if (n > 1 && y % n == n - 1) {
            for (int x = 0; x < w; ++x) out[x] = through(gap_value, lit_[static_cast<std::size_t>(x)]);
        } else {
            std::copy(lit_.begin(), lit_.end(), out);
        }
    }
    return made_;
}

namespace {

// A texture of the picture's size, made anew when the size differs.
bool sized(SDL_Renderer* renderer, SDL_Texture*& texture, Uint32 format, int access, int w, int h) {
    // Format and access are not compared, so a given texture must be asked for with the same ones
    // each time.
    int tw = 0;
    int th = 0;
    if (texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h) {
        return true;
    }
    if (texture != nullptr) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, format, access, w, h);
    if (texture == nullptr) return false;
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return true;
}

}  // namespace

// Draws the glow of the previous picture, lays the current one over it and, if wanted, scales the
// result to `rows` and darkens the gaps. Returns null when keyed_ or composed_ cannot be used, and
// composed_ without lines when lines are off or lined_ fails. The textures last until release() or
// a change of size.
SDL_Texture* CrtTextures::composed(SDL_Renderer* renderer, const Picture& current, unsigned long long current_version,
                                   const Picture& previous, unsigned long long previous_version,
                                   const CrtStrength& strength, int rows) {
    const int glow = strength.glow;
    const int w = current.width;
    const int h = current.height;
    if (w <= 0 || !sized(renderer, composed_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, h)) return nullptr;
    SDL_Texture* keyed = keyed_;
    if (!sized(renderer, keyed_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h)) return nullptr;
    if (keyed != keyed_ || keyed_version_ != current_version) {
        keyed_pixels_.resize(current.pixels.size());
        for (std::size_t i = 0; i < keyed_pixels_.size(); ++i) {
            const std::uint32_t pixel = current.pixels[i] & 0xFFFFFF;
            // Dark pixels become transparent so that the glow drawn underneath shows through; lit
            // ones are opaque.
            keyed_pixels_[i] = pixel != 0 ? pixel | 0xFF000000 : 0;
        }
        SDL_UpdateTexture(keyed_, nullptr, keyed_pixels_.data(), w * 4);
        SDL_SetTextureBlendMode(keyed_, SDL_BLENDMODE_BLEND);
        keyed_version_ = current_version;
    }
    if (SDL_SetRenderTarget(renderer, composed_) != 0) return nullptr;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    const bool glows = glow > 0 && previous.width == w && previous.height == h;
    SDL_Texture* before = previous_;
    if (!glows) SDL_RenderClear(renderer);
    if (glows && sized(renderer, previous_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h)) {
        if (before != previous_ || previous_version_ != previous_version) {
            SDL_UpdateTexture(previous_, nullptr, previous.pixels.data(), w * 4);
            previous_version_ = previous_version;
        }
        const auto mod = static_cast<Uint8>(std::clamp(glow, 0, 100) * 255 / 100);
        SDL_SetTextureColorMod(previous_, mod, mod, mod);
        SDL_RenderCopy(renderer, previous_, nullptr, nullptr);
    }
    SDL_RenderCopy(renderer, keyed_, nullptr, nullptr);
    // The last test also makes lined_ the target, so the drawing below lands there.
    if (rows_per_line(rows) < 2 || strength.scanlines <= 0 ||
        !sized(renderer, lined_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, w, rows) ||
        SDL_SetRenderTarget(renderer, lined_) != 0) {
        SDL_SetRenderTarget(renderer, nullptr);
        return composed_;
    }
    SDL_RenderCopy(renderer, composed_, nullptr, nullptr);
    draw_scanlines(renderer, {0, 0, w, rows}, strength.scanlines);
    SDL_SetRenderTarget(renderer, nullptr);
    return lined_;
}

void CrtTextures::release() {
    for (SDL_Texture** texture : {&keyed_, &previous_, &composed_, &lined_}) {
        if (*texture != nullptr) SDL_DestroyTexture(*texture);
        *texture = nullptr;
    }
}

void draw_scanlines(SDL_Renderer* renderer, const SDL_Rect& target, int percent) {
    const int n = rows_per_line(target.h);
    if (n < 2 || percent <= 0) return;
    std::array<SDL_Rect, beam_lines> gaps{};
    for (int line = 0; line < beam_lines; ++line) {
        // With n = 4 and target.y at 10, the gaps fall on rows 13, 17, 21 and so on.
        gaps[static_cast<std::size_t>(line)] = SDL_Rect{target.x, target.y + line * n + n - 1, target.w, 1};
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, static_cast<Uint8>(std::clamp(percent, 0, 100) * 255 / 100));
    SDL_RenderFillRects(renderer, gaps.data(), beam_lines);
    // Reset so that later fills on this renderer are opaque again.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

}  // namespace kestravon::host::sdl
