// fontconv: makes the game's code-page-437 glyph tables, written as C++,
// from two Debian console fonts (PSF1 with a Unicode table, as gzip files).
//
//   fontconv OUT.cpp GRAPHICS_8x8.psf.gz TEXT_8xN.psf.gz GAME_SOURCE...
//
// The block elements and shades (176-178, 219-223) are plain geometry and are
// drawn here for the glyph height at hand. Every other character is looked up
// through the font's Unicode map.
//
// The characters the game needs are printable ASCII (numbers, typed keys and
// the clock are built from it at run time) and every byte of 32 or more in the
// string and character literals of the game's sources (the GAME_SOURCE files,
// comments skipped; bytes below 32 there are keys, never printed). A needed
// character that neither geometry nor the font provides stops the conversion
// with one line naming it; one that is not needed is left blank, silently.
#include <zlib.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/display/code_page_437.h"

namespace {

using Glyph = std::vector<std::uint8_t>;  // one byte per pixel row, bit 7 leftmost

struct Font {
    int height = 0;
    std::vector<std::uint8_t> glyphs;  // height bytes per glyph
    std::map<char32_t, int> glyph_of;  // Unicode -> glyph index
};

std::vector<std::uint8_t> read_gzip(const std::string& path) {
    gzFile file = gzopen(path.c_str(), "rb");
    if (file == nullptr) throw std::runtime_error("cannot open " + path);
    std::vector<std::uint8_t> data;
    std::array<std::uint8_t, 65536> chunk{};
    int n = 0;
    while ((n = gzread(file, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0) {
        data.insert(data.end(), chunk.begin(), chunk.begin() + n);
    }
    gzclose(file);
    if (n < 0) throw std::runtime_error("cannot read " + path);
    return data;
}

Font read_psf1(const std::string& path) {
    const std::vector<std::uint8_t> d = read_gzip(path);
    if (d.size() < 4 || d[0] != 0x36 || d[1] != 0x04) throw std::runtime_error(path + ": not a PSF1 font");
    const int mode = d[2];
    Font font;
    font.height = d[3];
    const int count = (mode & 1) ? 512 : 256;
    const std::size_t glyph_bytes = static_cast<std::size_t>(count) * static_cast<std::size_t>(font.height);
    if (d.size() < 4 + glyph_bytes) throw std::runtime_error(path + ": truncated");
    font.glyphs.assign(d.begin() + 4, d.begin() + 4 + static_cast<std::ptrdiff_t>(glyph_bytes));
    if ((mode & 2) == 0) throw std::runtime_error(path + ": no Unicode table");
    std::size_t p = 4 + glyph_bytes;
    for (int g = 0; g < count && p + 1 < d.size(); ++g) {
        bool in_sequence = false;
        while (p + 1 < d.size()) {
            const auto u = static_cast<char32_t>(d[p] | (d[p + 1] << 8));
            p += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) in_sequence = true;
            if (!in_sequence) font.glyph_of.emplace(u, g);
        }
    }
    return font;
}

// The block elements and shades, drawn for a glyph of the given height: the
// half blocks split it at height / 2, the shades repeat a two-row pattern
// (light and dark add up to the full block).
std::optional<Glyph> block_element(int character, int height) {
    Glyph glyph(static_cast<std::size_t>(height), 0);
    for (int row = 0; row < height; ++row) {
        const bool even = row % 2 == 0;
        const bool upper = row < height / 2;
        std::uint8_t bits = 0;
        switch (character) {
            case 176: bits = even ? 0x22 : 0x88; break;   // light shade
            case 177: bits = even ? 0x55 : 0xAA; break;   // medium shade
            case 178: bits = even ? 0xDD : 0x77; break;   // dark shade
            case 219: bits = 0xFF; break;                 // full block
            case 220: bits = upper ? 0x00 : 0xFF; break;  // lower half block
            case 221: bits = 0xF0; break;                 // left half block
            case 222: bits = 0x0F; break;                 // right half block
            case 223: bits = upper ? 0xFF : 0x00; break;  // upper half block
            default: return std::nullopt;
        }
        glyph[static_cast<std::size_t>(row)] = bits;
    }
    return glyph;
}

// The value of the escape sequence after a backslash at position i; moves i
// past it.
int escape_value(std::string_view s, std::size_t& i) {
    const char e = s[i++];
    int value = 0;
    switch (e) {
        case 'x':
            while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i])) != 0) {
                const char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
                value = value * 16 + (h <= '9' ? h - '0' : h - 'a' + 10);
            }
            return value & 0xFF;
        case 'a': return '\a';
        case 'b': return '\b';
        case 'f': return '\f';
        case 'n': return '\n';
        case 'r': return '\r';
        case 't': return '\t';
        case 'v': return '\v';
        default: break;
    }
    if (e < '0' || e > '7') return static_cast<unsigned char>(e);  // \\ \' \" \?
    value = e - '0';
    for (int n = 1; n < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7'; ++n) value = value * 8 + (s[i++] - '0');
    return value & 0xFF;
}

// Reads one string or character literal whose opening quote lies just before
// position i; passes each of its bytes to add and returns the position after
// the closing quote.
template <typename Add>
std::size_t read_literal(std::string_view s, std::size_t i, char quote, Add add) {
    while (i < s.size() && s[i] != quote && s[i] != '\n') {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            add(static_cast<unsigned char>(escape_value(s, i)));
        } else {
            add(static_cast<unsigned char>(s[i++]));
        }
    }
    return i + 1;
}

// Records the bytes of 32 and more in the literals of one source file.
void collect_text_characters(const std::string& path, std::map<int, std::string>& used) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string source = buffer.str();
    const std::string_view s = source;
    const auto add = [&](unsigned char c) {
        if (c >= 32) used.emplace(c, "used in " + path);
    };
    for (std::size_t i = 0; i < s.size();) {
        if (s.substr(i, 2) == "//") {
            i = s.find('\n', i);
        } else if (s.substr(i, 2) == "/*") {
            i = s.find("*/", i);
            if (i != std::string_view::npos) i += 2;
        } else if (s[i] == '"' ||
                   // a quote after a digit is a digit separator (1'000)
                   (s[i] == '\'' && (i == 0 || std::isalnum(static_cast<unsigned char>(s[i - 1])) == 0))) {
            i = read_literal(s, i + 1, s[i], add);
        } else {
            ++i;
        }
    }
}

// The glyph table of one font; the needed characters it cannot give are added
// to missing.
std::vector<Glyph> glyph_table(const Font& font, const std::map<int, std::string>& needed, std::vector<int>& missing) {
    std::vector<Glyph> table;
    for (int c = 0; c < 256; ++c) {
        if (auto block = block_element(c, font.height)) {
            table.push_back(*block);
            continue;
        }
        const auto it = font.glyph_of.find(kestravon::host::code_page_437[static_cast<std::size_t>(c)]);
        if (it == font.glyph_of.end()) {
            if (needed.count(c) != 0) missing.push_back(c);
            table.emplace_back(static_cast<std::size_t>(font.height), 0);
            continue;
        }
        const auto first = font.glyphs.begin() + static_cast<std::ptrdiff_t>(it->second * font.height);
        table.emplace_back(first, first + font.height);
    }
    return table;
}

void write_table(std::ostream& out, const std::vector<Glyph>& table, int height, const std::string& name) {
    out << "const std::array<std::array<std::uint8_t, " << height << ">, 256> " << name << " = {{\n";
    for (int c = 0; c < 256; ++c) {
        const Glyph& glyph = table[static_cast<std::size_t>(c)];
        out << "    {{";
        for (int row = 0; row < height; ++row) out << (row ? "," : "") << int{glyph[static_cast<std::size_t>(row)]};
        out << "}},  // " << c << "\n";
    }
    out << "}};\n";
}

// One line naming the needed characters the font lacks, or nothing.
std::string missing_report(const std::string& path, const std::vector<int>& missing,
                           const std::map<int, std::string>& needed) {
    if (missing.empty()) return {};
    std::ostringstream line;
    line << path << " has no glyph for character";
    for (const int c : missing) line << " " << c << " (" << needed.at(c) << ")";
    return line.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: fontconv OUT.cpp GRAPHICS_8x8.psf.gz TEXT_8xN.psf.gz GAME_SOURCE...\n";
        return 2;
    }
    try {
        const std::string out_path = argv[1];
        std::map<int, std::string> needed;  // character -> why it is needed
        for (int c = 32; c < 127; ++c) needed.emplace(c, "printable ASCII");
        for (int a = 4; a < argc; ++a) collect_text_characters(argv[a], needed);

        const Font graphics = read_psf1(argv[2]);
        const Font text = read_psf1(argv[3]);
        if (graphics.height != 8) throw std::runtime_error(std::string(argv[2]) + ": glyphs must be 8x8");
        std::vector<int> graphics_missing, text_missing;
        const auto graphics_table = glyph_table(graphics, needed, graphics_missing);
        const auto text_table = glyph_table(text, needed, text_missing);
        for (const auto& report :
             {missing_report(argv[2], graphics_missing, needed), missing_report(argv[3], text_missing, needed)}) {
            if (!report.empty()) throw std::runtime_error(report);
        }

        const std::string tmp = out_path + ".tmp";
        {
            std::ofstream out(tmp);
            out << "// Generated by tools/fontconv from the console fonts. Do not edit.\n"
                << "#include \"present/font.h\"\n\nnamespace kestravon::present {\n\n";
            write_table(out, graphics_table, graphics.height, "font_8x8");
            out << "\n";
            write_table(out, text_table, text.height, "font_text");
            out << "\n}  // namespace kestravon::present\n";
            if (!out) throw std::runtime_error("cannot write " + tmp);
        }
        if (std::rename(tmp.c_str(), out_path.c_str()) != 0) throw std::runtime_error("cannot write " + out_path);
    } catch (const std::exception& e) {
        std::cerr << "fontconv: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
