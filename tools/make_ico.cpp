// make_ico: wraps PNG images in a Windows icon file (.ico), which holds each
// PNG as it is, for the icon resource of the Windows .exe. Windows picks the
// image of the size it shows.
//
//   make_ico OUT.ico IN.png...
#include <algorithm>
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

struct Image {
    std::vector<unsigned char> png;
    std::uint32_t width = 0, height = 0;
};

// The PNG file at path; empty with a message when it is not one of an icon's size.
bool read_image(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    image.png.assign(std::istreambuf_iterator<char>(in), {});
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (image.png.size() < 24 || !std::equal(std::begin(signature), std::end(signature), image.png.begin())) {
        std::cerr << "make_ico: " << path << " is not a PNG file\n";
        return false;
    }
    image.width = png_field(image.png, 16);
    image.height = png_field(image.png, 20);
    if (image.width == 0 || image.height == 0 || image.width > 256 || image.height > 256) {
        std::cerr << "make_ico: " << path << ": an icon is at most 256x256 pixels\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: make_ico OUT.ico IN.png...\n";
        return 2;
    }
    std::vector<Image> images(static_cast<std::size_t>(argc - 2));
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (!read_image(argv[i + 2], images[i])) return 1;
    }
    std::string ico;
    put16(ico, 0);  // reserved
    put16(ico, 1);  // an icon
    put16(ico, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());  // where the first image starts
    for (const Image& image : images) {
        ico += static_cast<char>(image.width & 0xFF);  // 0 stands for 256
        ico += static_cast<char>(image.height & 0xFF);
        ico += '\0';    // no palette
        ico += '\0';    // reserved
        put16(ico, 1);  // colour planes
        put16(ico, 32);
        put32(ico, static_cast<std::uint32_t>(image.png.size()));
        put32(ico, offset);
        offset += static_cast<std::uint32_t>(image.png.size());
    }
    for (const Image& image : images) ico.append(image.png.begin(), image.png.end());
    std::ofstream out(argv[1], std::ios::binary);
    out << ico;
    if (!out.flush()) {
        std::cerr << "make_ico: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
