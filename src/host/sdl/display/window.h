#pragma once
// The game's window: shows pictures at a 4:3 shape with crisp pixels,
// letterboxed in black, in a resizable window or on the whole desktop.
//
// With graphics hardware an SDL renderer scales the picture in two steps
// (nearest neighbour to whole multiples into a target texture, then linear
// to the final size). Without it (no renderer, or OpenGL running on the
// CPU, as on a virtual display) the CPU does both steps in one pass straight
// into the window's surface, for a fraction of the cost.
#include <SDL.h>

#include <string>
#include <utility>
#include <vector>

#include "host/display/picture.h"
#include "host/sdl/display/display_look.h"
#include "host/sdl/display/overlay.h"
#include "host/sdl/display/scaling.h"

namespace kestravon::host::sdl {

class Window {
public:
    // Opens the window (scale 0 = as large as fits comfortably, or the size
    // given, within the desktop); throws HostError(1) when there is no display.
    Window(int scale, bool fullscreen, int width = 0, int height = 0);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Shows the picture now (never waits for the display), under the overlay.
    void show(const Picture& picture);
    // The same, told which rows differ from the picture shown before (one
    // flag per row), so that only those are copied and redrawn.
    void show(const Picture& picture, const std::vector<bool>& changed_rows);
    // The same for a picture its caller keeps, unchanged, until the next show
    // or the window's end: the window shows it without a copy of its own
    // (but under the CRT look, which needs the picture before). No rows
    // given: all of them changed.
    void show_kept(const Picture& picture, const std::vector<bool>& changed_rows = {});
    // Shows the picture again, at the window's present size.
    void redraw();
    // The picture on display, without the overlay: the one everything that
    // shows or saves the picture takes.
    const Picture& picture() const { return *shown_; }
    // Shows the picture under a new overlay.
    void set_overlay(Overlay overlay);

    // How the pictures are shown (monitor until told): the CRT look is the
    // window's own; the beam's view comes in the pictures themselves.
    void set_look(DisplayLook look, const CrtStrength& strength);

    // How the picture fills the window (fill until told).
    void set_scaling(Scaling scaling);
    // The window 320x240 times scale (0: as large as fits comfortably),
    // within the desktop; a full-screen window keeps the desktop's size.
    void set_scale(int scale);
    // The largest scale whose window fits the desktop.
    int largest_scale() const;

    void toggle_fullscreen();
    // Called every few ms: when SDL's idea of the window's size has stayed
    // off the one the display has (a fullscreen change that no window
    // manager carried out), makes them agree, leaving fullscreen if the
    // window never grew. True when it changed something: the picture is to be
    // drawn again.
    bool keep_true_size();
    // Within the while after a fullscreen change in which keep_true_size watches.
    bool watching_size() const { return toggled_at_ != 0; }
    bool fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    bool maximised() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0; }
    std::pair<int, int> size() const;
    std::pair<int, int> size_in_pixels() const;
    void set_title(const std::string& title);
    // An RGB picture as the window's icon (nothing for an empty one).
    void set_icon(const Picture& icon);
    SDL_Window* handle() const { return window_; }
    // Minimised, or (in a browser) its tab is hidden.
    bool minimised() const { return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0; }

private:
    void make_renderer();
    void fit_with_frame(int scale, int width, int height, const SDL_Rect& desktop);
    Area place(int output_w, int output_h) const;
    void draw_by_renderer();
    void draw_layer_by_renderer(const Area& area);
    bool prepare_textures(int scaled_w, int scaled_h);
    void mark_changed_rows(const Picture& picture);
    void draw(bool whole);
    void draw_on_surface(bool whole);
    // The overlay's layer drawn for an area of that size, if it is not yet.
    void prepare_layer(const Area& area);
    // The picture's rows the output rows first..end-1 are made from marked
    // changed: the overlay over them is laid on anew.
    void mark_rows_under(int first, int end, int area_h);

    SDL_Window* window_ = nullptr;
    Uint32 toggled_at_ = 0;      // SDL_GetTicks() of the last fullscreen change
    Uint32 mismatch_since_ = 0;  // 0: the sizes agree

    Picture picture_;                   // the window's own copy of the picture on display
    const Picture* shown_ = &picture_;  // the picture on display: picture_ or one kept by the caller
    Overlay overlay_;
    OverlayLayer layer_;        // overlay_ at the size of the picture's area
    bool layer_drawn_ = false;  // layer_ shows overlay_
    Scaling scaling_ = Scaling::fill;
    DisplayLook look_ = DisplayLook::monitor;
    CrtStrength crt_strength_;
    CrtPicture crt_;

    // With graphics hardware
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* source_ = nullptr;         // the picture, one texel per pixel
    SDL_Texture* scaled_ = nullptr;         // the picture scaled up by whole numbers
    SDL_Texture* layer_texture_ = nullptr;  // layer_, blended over the picture
    CrtTextures crt_textures_;
    unsigned long long shown_count_ = 0;  // pictures shown: picture_'s version
    bool layer_texture_current_ = false;
    bool source_current_ = false;  // source_ holds picture_
    int max_texture_w_ = 4096, max_texture_h_ = 4096;

    // Without: only the rows that changed since the last picture are scaled
    // and sent to the display.
    SharpScaler scaler_;
    std::vector<bool> changed_rows_;        // of picture_, against the one before
    SDL_Surface* drawn_surface_ = nullptr;  // the surface picture_ was drawn on
    Area drawn_area_;                       // and where on it
    std::vector<std::uint32_t> converted_;  // for a surface not in 32-bit RGB
};

}  // namespace kestravon::host::sdl
