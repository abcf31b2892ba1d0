// The two closing pages on the 80-column text screen: a word from the makers,
// their other programs and their address, with rotating announcements, until
// ENTER ends the program.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/game.h"
#include "present/key_and_clock_loop.h"

namespace kestravon::game {

namespace {

// Block characters of the PC character set, for the contact box's shadow.
constexpr std::string_view full_block = "\xdb";
constexpr std::string_view lower_half_block = "\xdc";
constexpr char upper_half_block = '\xdf';

constexpr int box_column = 3;
constexpr std::size_t box_width = 32;
constexpr int crew_note_column = 40;
constexpr int announcement_row = 15;

// A program of the makers, listed in a row of 80 characters: name field 26,
// description field 42, display field 12.
struct Product {
    std::string_view name;
    std::string_view description;  // at most 40 characters
    std::string_view display;      // ten characters in parentheses
};

constexpr std::array<Product, 3> coming_programs{{
    {"GRAVITON RUN", "Steer a glider through a collapsing maze", "(EGA only)"},
    {"ZOVE RETURNS", "The Zove strike back in 40 new levels", "(EGA only)"},
    {"CELLAR OF VESK", "Text adventure in a haunted wine vault", "(Any card)"},
}};

constexpr std::array<Product, 8> other_programs{{
    {"MOONBRICK", "Break the bricks and save the moon base", "(CGA, EGA)"},
    {"TYPOTRON", "Learn touch typing from a patient robot", "(Any card)"},
    {"HEARTHBOOK LEDGER", "Household accounts made plain and simple", "(Any card)"},
    {"ORRERY PLUS", "The night sky and the planets, any date", "(EGA only)"},
    {"KALDERA CHESS", "Chess with ten levels of play and hints", "(CGA, EGA)"},
    {"FROGWARDEN", "Guide the frogs home across the marsh", "(CGA, EGA)"},
    {"QUILLWORD", "Crossword maker with a 20000 word list", "(Any card)"},
    {"SPELLDRAKE", "Spelling games for young dragon tamers", "(Mono/CGA)"},
}};

constexpr std::array<std::string_view, 7> contribution_paragraph{
    "  Thank you for  using KESTRAVON, another product of The  Vellmar Crew. If you",
    "  enjoy the game,  please send a voluntary contribution of  $15 to The Vellmar",
    "  Crew at the address shown on the  next page, together with a self-addressed,",
    "  stamped envelope  for our  reply. Players  who also  send a  blank diskette,",
    "  360 kB or  1.2 MB, will get it back  filled with more of our  programs at no",
    "  extra charge. Your support is what keeps  us writing new games, and we thank",
    "  you for it!",
};

constexpr std::array<std::string_view, 3> question_paragraph{
    "  If you have any questions, comments, suggestions or problems,  feel  free to",
    "  contact us at the address or telephone number shown on  the  next  page  and",
    "  refer to Mira Quastorf.",
};

constexpr std::array<std::string_view, 4> sharing_paragraph{
    "  You are encouraged to give these and our other products to family,  friends,",
    "  and bulletin board systems, required that none  of  our  software  has  been",
    "  modified and/or sold without the programmer's permission. Please respect the",
    "  credits that are due on our programs.",
};

// The first four lines of the contact box; the fifth is blank.
constexpr std::array<std::string_view, 4> contact_lines{
    "The Vellmar Crew",
    "27 Lantern Row",
    "Quennick Falls, QF 10101",
    "(555) 014-2290, 6 pm - 10 pm",
};

constexpr std::array<std::string_view, 7> crew_note{
    "The Vellmar Crew consists of about 11",   "highly intelligent programmers  who are",
    "trying their best to make  people  like", "you smile.  We  sincerely  hope you did",
    "enjoy this program, and we  are looking", "forward to hear from you.",
    "                             Thank you!",
};

// Shown on row 15 when the announcement timer reaches `due`, which then
// becomes `next`: one announcement every 5 or 6 seconds, a cycle of 21.
struct Announcement {
    int due;
    int next;
    int colour;
    std::string_view text;  // centred in 80 characters
};

constexpr std::array<Announcement, 4> announcements{{
    {6, 7, 6, "Call the LANTERN ROW BBS at (555) 014-2291 for our latest software - 24 hours!"},
    {12, 13, 0, "The FALLS EXCHANGE BBS at (555) 013-7780 carries every new Vellmar Crew program"},
    {18, 19, 6, "Dial the NIGHT OWL BBS at (555) 016-4404 for the newest Vellmar Crew releases!"},
    {24, 0, 0, "Get our latest software first from the QUENNICK CORNER BBS at (555) 019-3312"},
}};

// The texts must fit their fields.
constexpr bool fits(std::span<const Product> products) {
    return std::all_of(products.begin(), products.end(), [](const Product& p) {
        return p.name.size() <= 24 && p.description.size() <= 40 && p.display.size() == 10;
    });
}
static_assert(fits(coming_programs) && fits(other_programs));
static_assert(std::all_of(contact_lines.begin(), contact_lines.end(),
                          [](std::string_view line) { return line.size() <= box_width; }));
static_assert(std::all_of(announcements.begin(), announcements.end(),
                          [](const Announcement& a) { return a.text.size() <= 80; }));

std::string centred(std::string_view text, std::size_t width) {
    const std::size_t left = (width - text.size()) / 2;
    std::string line(left, ' ');
    line += text;
    line.resize(width, ' ');
    return line;
}

void print_lines(present::Screen& screen, std::span<const std::string_view> lines) {
    for (const std::string_view line : lines) screen.print_text(line, true);
}

// The three fields of a product row, each in its colour; a line end follows
// unless it is the last row of the first page.
void print_product(present::Screen& screen, const Product& product, bool line_end) {
    std::string name_field = "  ";
    name_field += product.name;
    name_field.resize(26, ' ');
    std::string description_field(40 - product.description.size(), ' ');
    description_field += product.description;
    description_field += "  ";
    std::string display_field(product.display);
    display_field += "  ";
    screen.set_text_colour(10, 1);
    screen.print_text(name_field, false);
    screen.set_text_colour(15, 1);
    screen.print_text(description_field, false);
    screen.set_text_colour(3, 1);
    screen.print_text(display_field, line_end);
}

// "Press" and the key's name in black on brown, then the rest of the prompt.
void print_key_prompt(present::Screen& screen, std::string_view key, std::string_view rest) {
    screen.set_text_colour(11, 1);
    screen.print_text("Press ", false);
    screen.set_text_colour(0, 6);
    screen.print_text(key, false);
    screen.set_text_colour(11, 1);
    screen.print_text(rest, false);
}

void print_first_page(present::Screen& screen) {
    screen.enter_text_mode();
    screen.set_text_colour(14, 1, 1);
    screen.clear_screen();
    screen.print_text("", true);
    print_lines(screen, contribution_paragraph);
    screen.print_text("", true);
    screen.set_text_colour(11, 1);
    print_lines(screen, question_paragraph);
    screen.print_text("", true);
    screen.set_text_colour(12, 1);
    print_lines(screen, sharing_paragraph);
    screen.print_text("", true);
    screen.set_text_colour(13, 1);
    screen.print_text("                        Coming soon to a BBS near you...", true);
    screen.print_text("", true);
    for (std::size_t i = 0; i < coming_programs.size(); ++i) {
        print_product(screen, coming_programs[i], i + 1 < coming_programs.size());
    }
    screen.locate_text(25, 22, 1);
    print_key_prompt(screen, " SPACE ", " to view the next page. ");
}

// The yellow-on-red contact box at columns 3 to 34 of rows 17 to 22, with a
// black shadow half a row lower and one column to the right.
void print_contact_box(present::Screen& screen) {
    screen.set_text_colour(14, 4);
    screen.locate_text(17, box_column);
    screen.print_text(std::string(box_width, ' '), false);
    screen.set_text_colour(0, 1);
    screen.print_text(lower_half_block, true);
    for (std::size_t i = 0; i <= contact_lines.size(); ++i) {
        const std::string_view text = i < contact_lines.size() ? contact_lines[i] : std::string_view{};
        screen.set_text_colour(14, 4);
        screen.locate_text(std::nullopt, box_column);
        screen.print_text(centred(text, box_width), false);
        screen.set_text_colour(0, 1);
        screen.print_text(full_block, true);
    }
    screen.locate_text(std::nullopt, box_column);
    screen.set_text_colour(0, 1);
    std::string shadow(box_width + 1, upper_half_block);
    shadow.front() = ' ';
    screen.print_text(shadow, false);
}

void print_crew_note(present::Screen& screen) {
    screen.set_text_colour(13, 1);
    screen.locate_text(17, crew_note_column);
    for (std::size_t i = 0; i < crew_note.size(); ++i) {
        if (i > 0) screen.locate_text(std::nullopt, crew_note_column);
        screen.print_text(crew_note[i], i + 1 < crew_note.size());
    }
}

void print_second_page(present::Screen& screen) {
    screen.clear_screen();
    screen.set_text_colour(13, 1);
    screen.print_text("", true);
    screen.print_text("", true);
    screen.print_text("                    Ask for other great programs, such as...", true);
    screen.print_text("", true);
    for (const Product& product : other_programs) print_product(screen, product, true);
    screen.set_text_colour(11, 1);
    screen.print_text("", true);
    screen.print_text("", true);
    print_contact_box(screen);
    print_crew_note(screen);
}

void show_announcement(present::Screen& screen, const Announcement& announcement) {
    screen.locate_text(announcement_row, 1, 0);
    screen.set_text_colour(announcement.colour);
    screen.print_text(centred(announcement.text, present::Screen::text_columns_max), false);
}

}  // namespace

void Game::closing_pages() {
    print_first_page(screen);
    sound.play_tone(500, 1);
    waypoint(present::Waypoint::closing_page_1);
    do {
        page_key = input.wait_key();
    } while (page_key != " ");

    print_second_page(screen);
    screen.locate_text(25, 1, 1);
    sound.play_tone(500, 1);
    screen.locate_text(25, 19, 1);
    print_key_prompt(screen, " ENTER ", " to exit back to the system.");
    screen.set_text_colour(30);  // a blinking yellow blank after the prompt
    screen.print_text(" ", false);
    wait_for_closing_enter();
}

void Game::wait_for_closing_enter() {
    clock_text.clear();
    announcement_timer = 5;
    text_row = static_cast<Int>(screen.text_cursor_row());
    text_column = static_cast<Int>(screen.text_cursor_column());
    waypoint(present::Waypoint::closing_page_2);
    // Only ENTER ends the page; the announcements follow the clock.
    present::KeyAndClockLoop loop(machine.time, input, clock);
    for (;;) {
        key_text = loop.poll_key();
        if (key_text == "\r") {
            screen.set_text_colour(7, 0, 0);
            screen.clear_screen();
            machine.end_program();
        }
        // The timer counts changes of the clock's seconds; the empty saved
        // text makes the first pass count one at once.
        const std::string now = loop.time_of_day_text();
        if (now != clock_text) {
            clock_text = now;
            ++announcement_timer;
        }
        for (const Announcement& announcement : announcements) {
            if (announcement_timer != announcement.due) continue;
            announcement_timer = static_cast<Int>(announcement.next);
            show_announcement(screen, announcement);
        }
        screen.locate_text(text_row, text_column, 1);
    }
}

}  // namespace kestravon::game
