// The opening scene, shown once: a star field, the title zooming towards the
// viewer in outline letters, a bold yellow outline, the trail fading away,
// the makers' credit and the glowing title until a key or a button.
#include "game/game.h"
#include "present/draw_lang.h"
#include "screens/logo_outline.h"

namespace kestravon::game {

namespace {

constexpr float zoom_tone = 0.25F;
constexpr float sweep_tone = 0.05F;

// The star colour for a draw of round(random * 4): white and light grey a
// quarter of the time each, dark grey half of the time.
Int logo_star_colour_for(Int draw) {
    if (draw == 1) return 15;
    if (draw == 2) return 7;
    return 8;
}

}  // namespace

void Game::title_logo() {
    for (std::size_t i = 1; i < logo_star_x.size(); ++i) {
        logo_star_x[i] = round_even(clock.random_unit() * 320);
        logo_star_y[i] = round_even(clock.random_unit() * 200);
        temp_colour = logo_star_colour_for(round_even(clock.random_unit() * 4));
        logo_star_colour[i] = temp_colour;
    }
    // The title zooms in seven passes, leaving a trail in blue and dark grey.
    for (logo_scale = 4; logo_scale <= 28; logo_scale = static_cast<Int>(logo_scale + 4)) {
        screen.run_drawing_string(present::value_reference("S", logo_scale));
        temp_colour = temp_colour == 1 ? 8 : 1;
        draw_logo_outline(140 - 5 * logo_scale, 55 - logo_scale, temp_colour);
        sound.play_tone(500 - 6 * logo_scale, zoom_tone);
        sound.play_tone(1000 - 12 * logo_scale, zoom_tone);
        draw_logo_stars();
    }
    // The bold yellow outline: the last size drawn four times, a pixel apart.
    logo_scale = 28;
    temp_colour = 14;
    for (int dx = -1; dx <= 0; ++dx) {
        for (int dy = -1; dy <= 0; ++dy) {
            draw_logo_outline(140 - 5 * logo_scale + dx, 55 - logo_scale + dy, temp_colour);
        }
    }
    // The trail fades: blue turns dark grey, dark grey turns black, then blue.
    screen.set_palette(1, 8);
    falling_double_sweep();
    screen.set_palette(8, 0);
    falling_double_sweep();
    screen.set_palette(1, 0);
    falling_double_sweep();
    draw_logo_stars();
    // The makers' credit on the bottom row, below the outline.
    screen.set_text_colour(7);
    screen.locate_text(25, 1);
    message_text = "A Vellmar Crew Production";
    print_centred();
    waypoint(present::Waypoint::logo_wait);
    for (;;) {
        key_text = input.poll_key();
        const int buttons = input.read_button(5) + input.read_button(1);
        if (buttons != 0 || !key_text.empty()) break;
        screen.set_palette(14, 12);
        screen.set_palette(14, 14);
        screen.set_palette(14, 4);
    }
    curtain_wipe();
    for (int c = 1; c <= 15; ++c) screen.set_palette(c, c);
}

// One outline of the title from the pen at (x, y) in a colour, at the scale
// in force; the drawing state of the previous outline (its angle) carries
// over into the first blind move.
void Game::draw_logo_outline(int x, int y, int colour) {
    screen.set_point(x, y, 0);
    screen.run_drawing_string("C0 BM+2,+2");
    screen.run_drawing_string(present::value_reference("C", colour));
    for (const std::string_view part : logo_outline) screen.run_drawing_string(part);
}

// The 20 stars and their twins mirrored through the centre of the screen.
void Game::draw_logo_stars() {
    for (std::size_t i = 1; i < logo_star_x.size(); ++i) {
        screen.set_point(logo_star_x[i], logo_star_y[i], logo_star_colour[i]);
        screen.set_point(320 - logo_star_x[i], 200 - logo_star_y[i], logo_star_colour[i]);
    }
}

void Game::falling_double_sweep() {
    for (int delay_count = 1000; delay_count >= 37; delay_count -= 40) {
        sound.play_tone(2 * delay_count, sweep_tone);
        sound.play_tone(delay_count, sweep_tone);
    }
}

void Game::curtain_wipe() {
    // Two red curtains with white leading edges meet in the middle...
    for (int i = 1; i <= 190; i += 25) {
        screen.fill_box(0, 0, i, 199, 4);
        screen.draw_line(i + 1, 0, i + 1, 199, 15);
        screen.draw_line(319 - i, 0, 319 - i, 199, 15);
        screen.fill_box(320 - i, 0, 320, 199, 4);
    }
    // ...then black closes in from the top and the bottom.
    for (int i = 0; i <= 100; i += 10) {
        screen.fill_box(0, 0, 319, i, 0);
        screen.fill_box(0, 200 - i, 320, 200, 0);
    }
}

}  // namespace kestravon::game
