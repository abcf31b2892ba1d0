/*
 * Puts pictures into an SDL window by one of two paths chosen at construction: a renderer with
 * textures, or, where renderer_ is null, the CPU writing to the window's surface. The show methods
 * point shown_ at the picture and call draw. The renderer path repaints the whole window each
 * time, while the surface path rewrites just the changed rows unless the surface, the area or the
 * overlay is new. Both lay the overlay, kept drawn in layer_, over the picture. After
 * toggle_fullscreen, keep_true_size has to be called repeatedly, since it compares sizes over
 * time.
 */
#include "host/sdl/display/window.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "host/host.h"
#include "host/platform/platform.h"
#include "host/sdl/display/outside_close.h"
#include "host/sdl/quiet_stderr.h"

namespace kestravon::host::sdl {

namespace {

[[noreturn]] void no_window(const std::string& reason) {
    throw HostError(1, "cannot open a window: " + reason + " (try --headless)");
}

// An OpenGL renderer that runs on the CPU (llvmpipe on a virtual display)
// costs several times the CPU of scaling on the CPU directly.
bool software_rasteriser(SDL_Renderer* renderer) {
    // Where nothing can be learnt about the renderer the answer is false, so make_renderer keeps
    // it.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0) return true;
    // The first six letters are enough to take in "opengles" and "opengles2" as well.
    if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;
    // The function is looked up at run time, so the program needs no link to an OpenGL library. It
    // asks the current context for its renderer's name.
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string != nullptr ? get_string(gl_renderer) : nullptr;
    if (name == nullptr) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    for (const std::string_view software : {"llvmpipe", "softpipe", "Software Rasterizer"}) {
        if (text.find(software) != std::string_view::npos) return true;
    }
    return false;
}

// SDL falls back to drivers that show nothing to anyone; those count as no
// display unless asked for by name (SDL_VIDEODRIVER).
bool invisible_driver(std::string_view name) { return name == "offscreen" || name == "dummy" || name == "evdev"; }

void open_display() {
    std::string failure;
    {
        // The inner block ends the quiet before no_window throws. The error text is copied inside
        // it, because SDL's own buffer may change with later calls.
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) failure = SDL_GetError();
    }
    if (!failure.empty()) no_window(failure);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr && driver != nullptr && invisible_driver(driver)) {
        // No Window will exist to undo the initialisation, so it is undone here before the throw.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        no_window("no display found");
    }
}

// A missing texture counts as one of the wrong size, so callers need a single test before making a
// new one.
bool same_size(SDL_Texture* texture, int w, int h) {
    int tw = 0;
    int th = 0;
    return texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h;
}

// The black bars around the picture's area.
void fill_bars(SDL_Surface* surface, const Area& area) {
    const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
    // Top and bottom bars span the full width, the side bars just the area's height, so no pixel
    // is painted twice. For a 1440x1080 area at x 240 in 1920x1080, the side bars are 240 wide and
    // the other two have no height and are skipped.
    const SDL_Rect bars[4] = {
        {0, 0, surface->w, area.y},
        {0, area.y + area.h, surface->w, surface->h - area.y - area.h},
        {0, area.y, area.x, area.h},
        {area.x + area.w, area.y, surface->w - area.x - area.w, area.h},
    };
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(surface, &bar, black);
    }
}

// The window's size as the X server has it; nothing elsewhere. SDL takes
// a fullscreen change as done when it asks for it, and without a window
// manager nobody carries it out.
std::optional<std::pair<int, int>> displayed_size(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version to learn which layout of the structure the caller has, so it must be
    // filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    using GetAttributes = Status (*)(Display*, ::Window, XWindowAttributes*);
    // SDL has loaded the X library already.
    static const GetAttributes get_attributes = [] {
        // RTLD_NOLOAD gives a handle only if the library is already in the process. The dlclose
        // below gives back just this extra reference, so the function found stays valid while SDL
        // holds the library.
        void* x_library = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
        if (x_library == nullptr) return GetAttributes{};
        const auto get = reinterpret_cast<GetAttributes>(::dlsym(x_library, "XGetWindowAttributes"));
        ::dlclose(x_library);
        return get;
    }();
    XWindowAttributes attributes{};
    // XGetWindowAttributes returns zero on failure. That, like a function not found, is reported
    // as no known size, which keep_true_size takes as nothing to correct.
    if (get_attributes == nullptr || get_attributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
        return std::nullopt;
    }
    return std::pair{attributes.width, attributes.height};
#else
    (void)window;
    return std::nullopt;
#endif
}

// How long SDL's size may differ from the displayed one after a fullscreen
// change: a window manager answers well within it.
constexpr Uint32 settle_ms = 400;
// How long after a change the sizes are compared.
constexpr Uint32 watch_ms = 3000;

}  // namespace

Window::Window(int scale, bool fullscreen, int width, int height) {
    // Presenting must never block on the display: the program paces itself.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // The window's own surface is the X11 frame buffer, not an OpenGL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // On Windows: sizes in the display's real pixels on every monitor, so the
    // scale is chosen for the real desktop and nothing stretches the picture.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    // The hints above have to be set first, as the DPI awareness is read when the video subsystem
    // starts.
    open_display();
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // The frame is not known before the window exists, so this first size counts none;
    // fit_with_frame corrects it afterwards.
    const WindowSize size = window_size(scale, width, height, desktop.w, desktop.h, {});
    width = size.w;
    height = size.h;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow("KESTRAVON", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window_ == nullptr) {
        // Copied before the subsystem is shut down, which could replace SDL's error text. A
        // constructor that throws gets no destructor call, hence the shutdown here.
        const std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        no_window(reason);
    }
    // The same 320x240 that is scale 1 in window_scale.
    SDL_SetWindowMinimumSize(window_, 320, 240);
    if (fullscreen) {
        SDL_ShowCursor(SDL_DISABLE);
    } else {
        fit_with_frame(scale, width, height, desktop);
    }
    watch_for_outside_close(window_);
    make_renderer();
}

// Taken down in reverse order of dependence: textures belong to the renderer, the renderer to the
// window, and the window to the video subsystem. On the surface path there is no renderer and the
// texture pointers are null.
Window::~Window() {
    if (layer_texture_ != nullptr) SDL_DestroyTexture(layer_texture_);
    crt_textures_.release();
    if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
    if (source_ != nullptr) SDL_DestroyTexture(source_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    before_destroying_window();
    SDL_DestroyWindow(window_);
    end_outside_close_watch();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::make_renderer() {
    // A renderer asked for by name (SDL_RENDER_DRIVER) is kept.
    const bool asked_for = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    // Without graphics hardware and without a request no renderer is even tried, and the code
    // below goes straight to the surface.
    if (asked_for || platform::graphics_hardware_possible()) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    }
    // The renderer's name can be asked only once it exists, so it is created first and dropped
    // again if it turns out to run on the CPU.
    if (renderer_ != nullptr && !asked_for && software_rasteriser(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    // A null renderer_ is the mark of the surface path, which draw and show test. The surface is
    // fetched once here so that a failure is reported at the start and not at the first picture.
    if (renderer_ == nullptr) {
        if (SDL_GetWindowSurface(window_) == nullptr) no_window(SDL_GetError());
        return;
    }
    SDL_RendererInfo info{};
    // A driver may report 0 for no known limit; the members then keep the values they had.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
        max_texture_w_ = info.max_texture_width;
        max_texture_h_ = info.max_texture_height;
    }
}

// The order matters: the row comparison and the CRT look both need the outgoing picture, so they
// run before picture_ is overwritten. Row flags are worked out for the surface path alone, since
// the renderer uploads the whole picture.
void Window::show(const Picture& picture) {
    if (renderer_ == nullptr) mark_changed_rows(picture);
    if (look_ == DisplayLook::crt) crt_.next(*shown_, renderer_ == nullptr ? changed_rows_ : std::vector<bool>{});
    picture_ = picture;
    shown_ = &picture_;
    ++shown_count_;
    source_current_ = false;
    draw(false);
}

// Takes the caller's word for which rows differ and saves the comparison. Unflagged rows keep
// their old content even if the new picture differs there, and changed_rows must have no more
// entries than the picture has rows.
void Window::show(const Picture& picture, const std::vector<bool>& changed_rows) {
    // Rows are copied only into a copy of the picture before.
    if (shown_ != &picture_ || picture.width != picture_.width || picture.height != picture_.height) {
        show(picture);
        return;
    }
    // The CRT look is given the picture before its rows are replaced below.
    if (look_ == DisplayLook::crt) crt_.next(picture_, changed_rows);
    const auto width = static_cast<std::ptrdiff_t>(picture.width);
    for (std::size_t y = 0; y < changed_rows.size(); ++y) {
        if (!changed_rows[y]) continue;
        const auto row = picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width;
        std::copy(row, row + width, picture_.pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    changed_rows_ = changed_rows;
    source_current_ = false;
    ++shown_count_;
    draw(false);
}

// Shows the caller's picture without copying it: shown_ points at it, so it must stay alive and in
// place until another picture is shown. The CRT look needs the picture before as well, and a
// picture changed in place has lost it, so that look goes through the copying methods.
void Window::show_kept(const Picture& picture, const std::vector<bool>& changed_rows) {
    if (look_ == DisplayLook::crt) {
        if (changed_rows.empty()) {
            show(picture);
        } else {
            show(picture, changed_rows);
        }
        return;
    }
    // The rows given are of the kept picture's last change.
    const bool kept_before = shown_ == &picture;
    if (shown_ == &picture_) picture_ = Picture{};  // its memory goes back
    shown_ = &picture;
    // The flags hold only against the same picture shown last time. After any other picture, or
    // with a wrong number of flags, all rows count as changed.
    if (kept_before && changed_rows.size() == static_cast<std::size_t>(picture.height)) {
        changed_rows_ = changed_rows;
    } else {
        changed_rows_.assign(static_cast<std::size_t>(picture.height), true);
    }
    ++shown_count_;
    source_current_ = false;
    draw(false);
}

void Window::set_overlay(Overlay overlay) {
    if (overlay == overlay_) return;
    overlay_ = std::move(overlay);
    layer_drawn_ = false;
    layer_texture_current_ = false;
    // Drawn whole, because rows covered by the old overlay must show the picture again. Before the
    // first picture there is nothing to draw, and the overlay waits for it.
    if (shown_->width > 0) draw(true);
}

void Window::redraw() { draw(true); }

// The renderer repaints everything on each call, because the back buffer's content is not kept
// after presenting; whole therefore matters to the surface path alone.
void Window::draw(bool whole) {
    if (renderer_ != nullptr) {
        draw_by_renderer();
    } else {
        draw_on_surface(whole);
    }
}

// Redraws the overlay only after set_overlay or when the area's size has changed. A new drawing
// makes the texture copy stale.
void Window::prepare_layer(const Area& area) {
    if (layer_drawn_ && layer_.width() == area.w && layer_.height() == area.h) return;
    layer_.draw(overlay_, area.w, area.h);
    layer_drawn_ = true;
    layer_texture_current_ = false;
}

// Turns the overlay's output rows into picture rows and flags them, leaving flags already set
// alone. The overlay is blended over one run of rows, first to end; an overlay row in that run
// that was not rewritten would be blended twice.
void Window::mark_rows_under(int first, int end, int area_h) {
    if (first >= end || area_h <= 0) return;
    const int rows = shown_->height;
    changed_rows_.resize(static_cast<std::size_t>(rows));
    // Each output row takes one picture row, or blends it with the next.
    const int from = std::clamp(first * rows / area_h, 0, rows - 1);
    const int to = std::clamp((end * rows + area_h - 1) / area_h + 1, from + 1, rows);
    std::fill(changed_rows_.begin() + from, changed_rows_.begin() + to, true);
}

void Window::mark_changed_rows(const Picture& picture) {
    const auto rows = static_cast<std::size_t>(picture.height);
    // A kept picture shown again has changed in place: nothing to compare.
    if (&picture == shown_ || picture.width != shown_->width || picture.height != shown_->height) {
        changed_rows_.assign(rows, true);
        return;
    }
    changed_rows_.resize(rows);
    const auto width = static_cast<std::size_t>(picture.width);
    for (std::size_t y = 0; y < rows; ++y) {
        changed_rows_[y] = !std::equal(picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * width),
                                       picture.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * width),
                                       shown_->pixels.begin() + static_cast<std::ptrdiff_t>(y * width));
    }
}

bool Window::prepare_textures(int scaled_w, int scaled_h) {
    // A new texture holds no picture yet, so source_current_ is cleared and the upload below
    // follows even if the picture is unchanged.
    if (!same_size(source_, shown_->width, shown_->height)) {
        if (source_ != nullptr) SDL_DestroyTexture(source_);
        source_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, shown_->width,
                                    shown_->height);
        if (source_ == nullptr) return false;
        SDL_SetTextureScaleMode(source_, SDL_ScaleModeNearest);
        source_current_ = false;
    }
    if (!source_current_) {
        SDL_UpdateTexture(source_, nullptr, shown_->pixels.data(), shown_->width * 4);
        source_current_ = true;
    }
    // Failing to make this texture is no error: scaled_ stays null and draw_by_renderer copies
    // straight to the window.
    if (!same_size(scaled_, scaled_w, scaled_h)) {
        if (scaled_ != nullptr) SDL_DestroyTexture(scaled_);
        scaled_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, scaled_w, scaled_h);
        if (scaled_ != nullptr) SDL_SetTextureScaleMode(scaled_, SDL_ScaleModeLinear);
    }
    return true;
}

void Window::draw_by_renderer() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Clearing the whole output also paints the bars, so this path has no need of fill_bars.
    SDL_RenderClear(renderer_);
    int output_w = 0;
    int output_h = 0;
    SDL_GetRendererOutputSize(renderer_, &output_w, &output_h);
    const Area area = place(output_w, output_h);
    // For 320x200 shown at 960x720 the factors are 3 and 4: the nearest-neighbour step gives
    // 960x800, and the linear step shrinks 800 rows to 720.
    const Factors k = prescale(shown_->width, shown_->height, area, max_texture_w_, max_texture_h_);
    if (shown_->width > 0 && area.w > 0 && prepare_textures(shown_->width * k.x, shown_->height * k.y)) {
        const SDL_Rect target{area.x, area.y, area.w, area.h};
        // The CRT look: the picture with its glow, then the scanlines.
        const bool crt = look_ == DisplayLook::crt;
        const bool targets = scaled_ != nullptr;
        SDL_Texture* picture =
            crt ? crt_textures_.composed(renderer_, *shown_, shown_count_, crt_.previous(), crt_.previous_changes(),
                                         crt_strength_, targets ? shown_->height * k.y : 0)
                : nullptr;
        // Without the CRT look, or where it gives no texture, the plain picture is used.
        if (picture == nullptr) picture = source_;
        // First step into the enlarged texture, then that texture onto the window. The target must
        // be set back to null in between, or the second copy would not reach the window.
        if (targets && SDL_SetRenderTarget(renderer_, scaled_) == 0) {
            SDL_RenderCopy(renderer_, picture, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            SDL_RenderCopy(renderer_, scaled_, nullptr, &target);
        } else {
            // No render targets: nearest neighbour all the way.
            SDL_RenderCopy(renderer_, picture, nullptr, &target);
            if (crt) draw_scanlines(renderer_, target, crt_strength_.scanlines);
        }
        draw_layer_by_renderer(area);
    }
    SDL_RenderPresent(renderer_);
}

void Window::draw_layer_by_renderer(const Area& area) {
    prepare_layer(area);
    if (layer_.empty()) return;
    if (!same_size(layer_texture_, area.w, area.h)) {
        if (layer_texture_ != nullptr) SDL_DestroyTexture(layer_texture_);
        layer_texture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, area.w, area.h);
        if (layer_texture_ == nullptr) return;
        SDL_SetTextureBlendMode(layer_texture_, SDL_BLENDMODE_BLEND);
        layer_texture_current_ = false;
    }
    // The overlay is uploaded only after it was redrawn or the texture replaced; otherwise frames
    // reuse the texture.
    if (!layer_texture_current_) {
        SDL_UpdateTexture(layer_texture_, nullptr, layer_.pixels().data(), area.w * 4);
        layer_texture_current_ = true;
    }
    const SDL_Rect target{area.x, area.y, area.w, area.h};
    SDL_RenderCopy(renderer_, layer_texture_, nullptr, &target);
}

void Window::draw_on_surface(bool whole) {
    // Asked for on each draw, because a resize makes the old surface invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    // A new surface (after a resize) holds nothing yet; a picture placed
    // elsewhere needs its bars anew.
    const Area area = place(surface->w, surface->h);
    whole = whole || surface != drawn_surface_ || area != drawn_area_;
    drawn_surface_ = surface;
    drawn_area_ = area;
    if (whole) fill_bars(surface, area);
    // Must come before the rows are marked, as first_row and end_row belong to the layer drawn for
    // this area.
    prepare_layer(area);
    // The overlay is laid on anew over each row written.
    if (!whole) mark_rows_under(layer_.first_row(), layer_.end_row(), area.h);
    SharpScaler::Rows rows;
    if (shown_->width > 0 && area.w > 0 && SDL_LockSurface(surface) == 0) {
        static const std::vector<bool> all_rows;
        // The CRT look scales a picture of its own; under an overlay it is drawn whole.
        const bool crt = look_ == DisplayLook::crt;
        const Picture& source = crt ? crt_.make(*shown_, area.h, crt_strength_, whole || !layer_.empty()) : *shown_;
        // An empty list of flags makes the scaler write every row.
        const std::vector<bool>& changed = whole ? all_rows : crt ? crt_.changed_rows() : changed_rows_;
        const auto format = surface->format->format;
        // Address of the area's top left pixel. The surface's pitch is in bytes, while the scaler
        // counts in pixels, hence the division by 4 below.
        auto* corner =
            static_cast<Uint8*>(surface->pixels) + area.y * surface->pitch + area.x * surface->format->BytesPerPixel;
        if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
            auto* out = reinterpret_cast<std::uint32_t*>(corner);
            const auto pitch = static_cast<std::size_t>(surface->pitch) / 4;
            rows = scaler_.scale(source.pixels, source.width, source.height, area.w, area.h, out, pitch, changed);
            layer_.blend_over(out, pitch, rows.first, rows.end);
        } else {
            // Other pixel formats take a detour: scaling and blending happen in converted_, and
            // only the rows written are then converted into the surface.
            converted_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
            const auto pitch = static_cast<std::size_t>(area.w);
            rows = scaler_.scale(source.pixels, source.width, source.height, area.w, area.h, converted_.data(), pitch,
                                 changed);
            layer_.blend_over(converted_.data(), pitch, rows.first, rows.end);
            if (rows.end > rows.first) {
                SDL_ConvertPixels(area.w, rows.end - rows.first, SDL_PIXELFORMAT_RGB888,
                                  converted_.data() + static_cast<std::size_t>(rows.first * area.w), area.w * 4, format,
                                  corner + rows.first * surface->pitch, surface->pitch);
            }
        }
        SDL_UnlockSurface(surface);
    }
    // A whole draw has touched the bars too, so the full window is sent. Otherwise just the band
    // of rows written goes out, and nothing if no row changed.
    if (whole) {
        SDL_UpdateWindowSurface(window_);
    } else if (rows.end > rows.first) {
        const SDL_Rect band{area.x, area.y + rows.first, area.w, rows.end - rows.first};
        SDL_UpdateWindowSurfaceRects(window_, &band, 1);
    }
}

// Where the picture goes in an output of that size, by the chosen scaling.
Area Window::place(int output_w, int output_h) const {
    return picture_area(scaling_, shown_->width, shown_->height, output_w, output_h);
}

void Window::set_look(DisplayLook look, const CrtStrength& strength) {
    if (look == look_ && strength == crt_strength_) return;
    look_ = look;
    crt_strength_ = strength;
    // The CRT look keeps the picture before: the window needs its own copy.
    if (look_ == DisplayLook::crt && shown_ != &picture_) {
        picture_ = *shown_;
        shown_ = &picture_;
    }
    // Starts the CRT look afresh with the current picture as the one before, so that nothing from
    // before the switch carries over.
    crt_ = CrtPicture{};
    crt_.next(picture_, {});
    if (shown_->width > 0) redraw();
}

void Window::set_scaling(Scaling scaling) {
    scaling_ = scaling;
    redraw();
}

void Window::toggle_fullscreen() {
    // The mask shares a bit with SDL's plain fullscreen flag, so either kind counts as full. The
    // value is the state before the switch, which is why the cursor comes back when it is true.
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    toggled_at_ = SDL_GetTicks();
    mismatch_since_ = 0;
}

// Follows a fullscreen change that SDL believes in but the X server does not show. With a toggle
// at 10000 ms and a mismatch first seen at 10016, a call at 10416 or later corrects SDL's size and
// returns true. A match in between restarts the wait, and the watch ends after 13000. Zero in
// either time means not running.
bool Window::keep_true_size() {
    if (toggled_at_ == 0) return false;
    const Uint32 now = SDL_GetTicks();
    // Unsigned subtraction gives the right span even when the tick counter wraps round.
    if (now - toggled_at_ > watch_ms) {
        toggled_at_ = 0;
        return false;
    }
    const auto shown = displayed_size(window_);
    if (!shown || *shown == size()) {
        mismatch_since_ = 0;
        return false;
    }
    if (mismatch_since_ == 0) mismatch_since_ = now;
    if (now - mismatch_since_ < settle_ms) return false;
    mismatch_since_ = 0;
    toggled_at_ = 0;
    // Fullscreen is left first, since SDL sizes a fullscreen window by the display and not by the
    // size set next.
    if (fullscreen()) {
        SDL_SetWindowFullscreen(window_, 0);
        SDL_ShowCursor(SDL_ENABLE);
    }
    SDL_SetWindowSize(window_, shown->first, shown->second);
    return true;
}

std::pair<int, int> Window::size() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Can differ from size() on high-density displays, where one window unit covers several pixels.
std::pair<int, int> Window::size_in_pixels() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSizeInPixels(window_, &w, &h);
    return {w, h};
}

// The desktop's window frame (title bar, borders) is known once the window is
// up; a window that would reach past the usable area with it is made smaller.
void Window::fit_with_frame(int scale, int width, int height, const SDL_Rect& desktop) {
    Frame frame;
    if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) return;
    const WindowSize fitted = window_size(scale, width, height, desktop.w, desktop.h, frame);
    // Nothing to do when the frame fits as well; this avoids a needless resize and move.
    if (fitted.w == width && fitted.h == height) return;
    SDL_SetWindowSize(window_, fitted.w, fitted.h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Window::set_icon(const Picture& icon) {
    if (icon.width <= 0) return;
    // The surface borrows the icon's pixels without copying them. SDL takes a non-const pointer,
    // hence the cast, though they are only read here. Setting the icon makes SDL's own copy, so
    // the surface can be freed at once.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon.pixels.data()), icon.width, icon.height, 32,
                                           icon.width * 4, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void Window::set_scale(int scale) {
    if (fullscreen()) return;
    // A maximised window is brought back to its ordinary state first, so that the new size applies
    // to it.
    if (maximised()) SDL_RestoreWindow(window_);
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &desktop);
    // Zero width and height mean no remembered size, so the scale alone decides. The frame is left
    // out at first and counted by fit_with_frame below.
    const WindowSize size = window_size(scale, 0, 0, desktop.w, desktop.h, {});
    SDL_SetWindowSize(window_, size.w, size.h);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    fit_with_frame(scale, size.w, size.h, desktop);
}

int Window::largest_scale() const {
    SDL_Rect desktop{0, 0, 0, 0};
    SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window_), &desktop);
    // Asks for 16 and lets window_scale reduce it to what fits, so 16 is also the upper limit. On
    // a 1920x1080 desktop the height allows 4, as 5 would need 1200 rows. The window's frame is
    // not counted.
    return window_scale(16, desktop.w, desktop.h);
}

}  // namespace kestravon::host::sdl
