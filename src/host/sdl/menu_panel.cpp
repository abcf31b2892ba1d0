/*
 * Turns the menu's state into a picture in two steps. menu_panel copies what the menu shows into a
 * plain MenuPanel, and menu_canvas lays that out and draws it through Canvas without needing the
 * Menu. The layout is counted in columns of 8 pixels and lines of one glyph's height. Painting
 * goes from back to front, because each fill simply overwrites what is there.
 */
#include "host/sdl/menu_panel.h"

#include <algorithm>

#include "host/sdl/menu.h"
#include "present/font.h"

namespace kestravon::host::sdl {

namespace {

// The EGA colours of the game's own screens, opaque.
constexpr std::uint32_t panel_blue = 0xFF0000AA;
constexpr std::uint32_t frame_grey = 0xFFAAAAAA;
constexpr std::uint32_t text_grey = 0xFFAAAAAA;
constexpr std::uint32_t title_yellow = 0xFFFFFF55;
constexpr std::uint32_t chosen_cyan = 0xFF00AAAA;
constexpr std::uint32_t chosen_text = 0xFFFFFFFF;
constexpr std::uint32_t message_cyan = 0xFF55FFFF;
// Black that leaves a quarter of the picture's light, as under the paused line.
constexpr std::uint32_t dim_black = 0xBF000000;

// Refers to the picture without owning it, so the picture must outlive the canvas. Every pixel,
// those of the glyphs included, goes through fill, whose clipping keeps a panel taller than the
// picture inside the pixel vector.
class Canvas {
public:
    Canvas(Picture& picture, bool wide) : picture_(picture), glyph_h_(wide ? present::text_glyph_height : 8) {}
    int glyph_h() const { return glyph_h_; }
    int columns() const { return picture_.width / 8; }

    void fill(int left, int top, int width, int height, std::uint32_t colour) {
        for (int y = std::max(top, 0); y < std::min(top + height, picture_.height); ++y) {
            for (int x = std::max(left, 0); x < std::min(left + width, picture_.width); ++x) {
                picture_.pixels[static_cast<std::size_t>(y * picture_.width + x)] = colour;
            }
        }
    }

    // Text in the glyphs, its top left corner at left, top.
    void text(const std::string& line, int left, int top, std::uint32_t colour) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            // Unsigned, as a plain char above 127 could become a negative index into the font.
            const auto c = static_cast<unsigned char>(line[i]);
            for (int y = 0; y < glyph_h_; ++y) {
                const std::uint8_t bits = glyph_h_ == 8 ? present::font_8x8[c][static_cast<std::size_t>(y)]
                                                        : present::font_text[c][static_cast<std::size_t>(y)];
                for (int x = 0; x < 8; ++x) {
                    // The highest bit is the leftmost pixel; clear bits leave the background
                    // showing.
                    if ((bits & (0x80 >> x)) != 0) fill(left + static_cast<int>(i) * 8 + x, top + y, 1, 1, colour);
                }
            }
        }
    }

private:
    Picture& picture_;
    int glyph_h_;
};

// At most columns characters; a longer text keeps its start, then "...".
std::string fitted(const std::string& text, std::size_t columns) {
    if (text.size() <= columns) return text;
    // columns must be at least 3 here, or the unsigned subtraction wraps round. With 16 columns,
    // 13 characters and the dots remain.
    return text.substr(0, columns - 3) + "...";
}

// The text in lines of at most columns characters, broken between words.
std::vector<std::string> wrapped(const std::string& text, std::size_t columns) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the blank before the word. With 8 columns "use the" takes 7 and stays together;
        // adding "arrows" would make 14, so that word starts the next line.
        if (!line.empty() && line.size() + 1 + word.size() > columns) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    if (!line.empty()) lines.push_back(fitted(line, columns));
    return lines;
}

}  // namespace

// Everything is copied, so the result can be kept and compared with a later one after the menu has
// changed.
MenuPanel menu_panel(const Menu& menu, bool wide) {
    MenuPanel panel;
    panel.title = menu.title();
    for (const MenuRow& row : menu.rows()) panel.rows.push_back({row.label, row.value});
    panel.selected = menu.selected();
    panel.message = menu.message();
    panel.wide = wide;
    return panel;
}

Picture menu_canvas(const MenuPanel& panel) {
    const int w = panel.wide ? 640 : 320;
    Picture shown{w, w * 5 / 8, std::vector<std::uint32_t>(static_cast<std::size_t>(w) * (w * 5 / 8), dim_black)};
    Canvas canvas(shown, panel.wide);
    const int h = canvas.glyph_h();
    // The panel: two columns in from each side; inside it, one column of room.
    const int columns = canvas.columns() - 4;
    const auto text_columns = static_cast<std::size_t>(columns - 2);
    const std::vector<std::string> message = wrapped(panel.message, text_columns);
    // Title, blank, rows, blank, message. At least two message lines are reserved, so the panel
    // keeps its height when a short or empty message changes.
    const int lines = 1 + 1 + static_cast<int>(panel.rows.size()) + 1 + std::max<int>(2, message.size());
    const int left = 2 * 8;
    const int width = columns * 8;
    // The extra line is split into half a glyph of room above the title and half below the
    // message. Ten rows and a short message on the wide canvas give 15 lines, so 16 * 16 = 256
    // pixels and a top of 72.
    const int height = (lines + 1) * h;
    const int top = std::max(0, (shown.height - height) / 2);
    // The blue fill is one pixel smaller on each side, which leaves a grey frame one pixel wide.
    canvas.fill(left - 2, top - 2, width + 4, height + 4, frame_grey);
    canvas.fill(left - 1, top - 1, width + 2, height + 2, panel_blue);
    int y = top + h / 2;
    const std::string title = fitted(panel.title, text_columns);
    canvas.text(title, left + (width - static_cast<int>(title.size()) * 8) / 2, y, title_yellow);
    y += 2 * h;
    // Labels in one column, as wide as the longest (up to half the room).
    std::size_t label_columns = 0;
    for (const MenuPanel::Row& row : panel.rows) label_columns = std::max(label_columns, row.label.size());
    // The 2 keeps blanks between label and value. A longest label of 15 gives 17 columns; the cap
    // is 37 on the wide canvas and 17 on the small one, so values always keep at least half the
    // room.
    label_columns = std::min(label_columns + 2, text_columns / 2);
    for (int i = 0; i < static_cast<int>(panel.rows.size()); ++i, y += h) {
        const MenuPanel::Row& row = panel.rows[static_cast<std::size_t>(i)];
        const bool chosen = i == panel.selected;
        if (chosen) canvas.fill(left, y, width, h, chosen_cyan);
        const std::uint32_t colour = chosen ? chosen_text : text_grey;
        canvas.text(fitted(row.label, label_columns - 1), left + 8, y, colour);
        canvas.text(fitted(row.value, text_columns - label_columns), left + 8 + static_cast<int>(label_columns) * 8, y,
                    colour);
    }
    y += h;
    for (const std::string& line : message) {
        canvas.text(line, left + 8, y, message_cyan);
        y += h;
    }
    return shown;
}

}  // namespace kestravon::host::sdl
