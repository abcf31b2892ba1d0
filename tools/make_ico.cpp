// make_ico: wraps a PNG image in a Windows icon file (.ico), which holds the
// PNG as it is, for the icon resource of the Windows .exe.
//
//   make_ico IN.png OUT.ico
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Big-endian 32-bit value at OFFSET of the PNG (the IHDR fields).
std::uint32_t png_field(const std::vector<unsigned char>& png, std::size_t offset) {
    return std::uint32_t{png[offset]} << 24 | std::uint32_t{png[offset + 1]} << 16 |
           std::uint32_t{png[offset + 2]} << 8 | png[offset + 3];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_ico IN.png OUT.ico\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<unsigned char> png{std::istreambuf_iterator<char>(in), {}};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (png.size() < 24 || !std::equal(std::begin(signature), std::end(signature), png.begin())) {
        std::cerr << "make_ico: " << argv[1] << " is not a PNG file\n";
        return 1;
    }
    const std::uint32_t width = png_field(png, 16);
    const std::uint32_t height = png_field(png, 20);
    if (width == 0 || height == 0 || width > 256 || height > 256) {
        std::cerr << "make_ico: " << argv[1] << ": an icon is at most 256x256 pixels\n";
        return 1;
    }
    std::string ico;
    put16(ico, 0);                           // reserved
    put16(ico, 1);                           // an icon
    put16(ico, 1);                           // one image
    ico += static_cast<char>(width & 0xFF);  // 0 stands for 256
    ico += static_cast<char>(height & 0xFF);
    ico += '\0';    // no palette
    ico += '\0';    // reserved
    put16(ico, 1);  // colour planes
    put16(ico, 32);
    put32(ico, static_cast<std::uint32_t>(png.size()));
    put32(ico, 6 + 16);  // where the image starts
    ico.append(png.begin(), png.end());
    std::ofstream out(argv[2], std::ios::binary);
    out << ico;
    if (!out.flush()) {
        std::cerr << "make_ico: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
