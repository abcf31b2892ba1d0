// The title pass: the animated frame around the play area, the version and
// credit lines, the credits and the title tune.
#include <array>

#include "game/game.h"
#include "screens/centred_lines.h"

namespace kestravon::game {

namespace {

// Every tone of the frame animation lasts a tenth of a clock tick.
constexpr float frame_tone = 0.1F;

constexpr std::array<CentredLine, 8> credit_lines{{
    {4, 14, "game concept by Orvald Pennick"},
    {6, 13, "programming by Mira Quastorf"},
    {8, 11, "graphics by Tobin Ashgrave"},
    {10, 10, "sound by Lisette Varnholm"},
    {13, 9, "Quality Assurance Team"},
    {15, std::nullopt, "Dag Efferbrook"},
    {17, std::nullopt, "Nella Sorrowby"},
    {19, std::nullopt, "Wim Ketteridge"},
}};

}  // namespace

void Game::draw_title_frame() {
    screen.fill_box(0, 16, 310, 184, 12);
    // Black lines over the red band; the blue box refilled after each one
    // leaves them as stripes outside it.
    for (int y = 15; y <= 185; y += 5) {
        screen.draw_line(0, y, 320, y, 0);
        screen.fill_box(18, 18, 292, 182, 9);
        sound.play_tone(100 * y, frame_tone);
    }
    screen.draw_box(17, 17, 293, 183, 12);
    // A black slit opens sideways from the centre of the blue box...
    for (int x = 160; x >= 36; x -= 3) {
        screen.draw_box(x, 99, 320 - x, 101, 0);
        sound.play_tone(100 * x, frame_tone);
        sound.play_tone(200 * x, frame_tone);
    }
    // ...and then upwards and downwards until the box is black.
    for (int y = 100; y >= 18; --y) {
        screen.draw_box(18, y, 292, 200 - y, 0);
        sound.play_tone(100 * y, frame_tone);
        sound.play_tone(200 * y, frame_tone);
    }
    redraw_play_frame();
}

void Game::show_version_and_credit() {
    screen.set_text_colour(7);
    message_text = "- Version 2.20  (Joystick) -";
    screen.locate_text(22, 1);
    print_centred();
    // The credit line stays shorter than the 39 blanks that clear it later.
    message_text = "Copyright (C) 1990 The Vellmar Crew";
    screen.locate_text(25, 1);
    print_centred();
}

void Game::show_credits() { print_centred_lines(*this, screen, credit_lines); }

void Game::play_title_tune() {
    sound.play_tone(500, 0);  // stops any sound and empties the queue
    sound.play_music("mft255l8o2cce-cfcf+cfe-cce-cfcf+cfe-ffa-fb-fbfb-a-");
    sound.play_music("cce-cfcf+cfe-gf+fee-dd-c4<a+4>c2p64c2");
}

}  // namespace kestravon::game
