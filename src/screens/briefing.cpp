// The briefing inside the title frame and the choice of the starting level.
#include <array>
#include <string_view>

#include "game/game.h"
#include "screens/centred_lines.h"

namespace kestravon::game {

namespace {

// Row, colour, text: a line with std::nullopt continues in the colour set before it, so row 7 is
// printed in the 6 of row 6.
constexpr std::array<CentredLine, 13> briefing_lines{{
    {4, 14, "Objective:"},
    {6, 6, "Penetrate the Evil Zove Empire"},
    {7, std::nullopt, "and destroy their planets."},
    {9, 13, "Use the joystick"},
    {10, std::nullopt, "to move cursor,  button to fire,"},
    {11, std::nullopt, " and [E] for emergency fuel."},
    {12, std::nullopt, "When on planet,  press [X] to"},
    {13, std::nullopt, "release the planet detonator."},
    {14, std::nullopt, " Depress [ENTER] just before"},
    {15, std::nullopt, " detonation, or they may diffuse"},
    {16, std::nullopt, "the device in time."},
    {19, 15, "What level? (1,3,5,7,9)"},
    {22, 7, "- Version 2.20  (Joystick) -"},
}};

constexpr std::string_view escape_key = "\x1b";

bool is_level_key(std::string_view key) {
    return key.size() == 1 && (key[0] == '1' || key[0] == '3' || key[0] == '5' || key[0] == '7' || key[0] == '9');
}

}  // namespace

void Game::briefing_and_level_choice() {
    print_centred_lines(*this, screen, briefing_lines);
    waypoint(present::Waypoint::level_question);
    for (;;) {
        key_text = input.poll_until_key();
        // The closing pages loop until ENTER reaches machine.end_program(), so Escape here does
        // not lead back to the level question.
        if (key_text == escape_key) closing_pages();
        if (is_level_key(key_text)) {
            // The digit's character code becomes its value: '7' - '0' is 7.
            level = static_cast<Int>(key_text[0] - '0');
            return;
        }
        // A key that is no level gets a short 500 Hz tone, and the loop waits for another one.
        sound.play_tone(500, 1);
    }
}

}  // namespace kestravon::game
