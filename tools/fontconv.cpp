// fontconv: converts two Debian console fonts (PSF1 with a Unicode table, as
// gzip files) into the game's code-page-437 glyph tables, written as C++.
//
//   fontconv GRAPHICS_8x8.psf.gz TEXT_8xN.psf.gz OUT.cpp
//
// Every code-page-437 character is looked up through the font's Unicode map;
// a character the font lacks is left blank and reported.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Unicode code points of code page 437, characters 0 to 255.
constexpr std::array<std::uint16_t, 256> cp437 = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B,
    0x002C, 0x002D, 0x002E, 0x002F, 0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043,
    0x0044, 0x0045, 0x0046, 0x0047, 0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B,
    0x005C, 0x005D, 0x005E, 0x005F, 0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073,
    0x0074, 0x0075, 0x0076, 0x0077, 0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

struct Font {
    int height = 0;
    std::vector<std::uint8_t> glyphs;            // height bytes per glyph
    std::map<std::uint32_t, int> glyph_of;       // Unicode -> glyph index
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
            const std::uint16_t u = static_cast<std::uint16_t>(d[p] | (d[p + 1] << 8));
            p += 2;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) in_sequence = true;
            if (!in_sequence) font.glyph_of.emplace(u, g);
        }
    }
    return font;
}

void write_table(std::ostream& out, const Font& font, const std::string& name, const std::string& path) {
    out << "const std::array<std::array<std::uint8_t, " << font.height << ">, 256> " << name << " = {{\n";
    for (int c = 0; c < 256; ++c) {
        auto it = font.glyph_of.find(cp437[static_cast<std::size_t>(c)]);
        if (it == font.glyph_of.end()) {
            std::cerr << "fontconv: " << path << " has no glyph for character " << c << "; left blank\n";
        }
        out << "    {{";
        for (int row = 0; row < font.height; ++row) {
            const int byte = it == font.glyph_of.end()
                                 ? 0
                                 : font.glyphs[static_cast<std::size_t>(it->second * font.height + row)];
            out << (row ? "," : "") << byte;
        }
        out << "}},  // " << c << "\n";
    }
    out << "}};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: fontconv GRAPHICS_8x8.psf.gz TEXT_8xN.psf.gz OUT.cpp\n";
        return 2;
    }
    try {
        const Font graphics = read_psf1(argv[1]);
        const Font text = read_psf1(argv[2]);
        if (graphics.height != 8) throw std::runtime_error(std::string(argv[1]) + ": glyphs must be 8x8");
        const std::string tmp = std::string(argv[3]) + ".tmp";
        {
            std::ofstream out(tmp);
            out << "// Generated by tools/fontconv from the console fonts. Do not edit.\n"
                << "#include \"present/font.h\"\n\nnamespace kestravon::present {\n\n";
            write_table(out, graphics, "font_8x8", argv[1]);
            out << "\n";
            write_table(out, text, "font_text", argv[2]);
            out << "\n}  // namespace kestravon::present\n";
            if (!out) throw std::runtime_error("cannot write " + tmp);
        }
        if (std::rename(tmp.c_str(), argv[3]) != 0) throw std::runtime_error(std::string("cannot write ") + argv[3]);
    } catch (const std::exception& e) {
        std::cerr << "fontconv: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
