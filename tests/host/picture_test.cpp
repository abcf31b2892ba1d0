// Pictures of the screen and their PNG files.
#include "host/display/picture.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "present/font.h"

namespace kestravon::host {
namespace {

namespace fs = std::filesystem;

// Pixels are 0xRRGGBB, the order in which the PNG test puts the bytes it reads back together.
constexpr std::uint32_t black = 0x000000, blue = 0x0000AA, light_red = 0xFF5555, yellow = 0xFFFF55;

class PictureTest : public ::testing::Test {
protected:
    // The screen is constructed from this clock, so it must be declared first: members are
    // initialised in order of declaration.
    present::MachineTime time;
    present::Screen screen{time};
};

TEST_F(PictureTest, GraphicsScreenShowsEachPixelThroughThePalette) {
    screen.enter_graphics_mode();
    // Colour 14 is yellow in the palette. The points left alone hold colour 0, so the palette
    // change on the next line shows in them and not here.
    screen.set_point(3, 2, 14);
    screen.set_palette(0, 12);  // the background turns light red at once
    const Picture picture = make_picture(screen);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // Pixels are stored row by row, so x 3 in row 2 is at 2 * 320 + 3 = 643, and the last pixel is
    // at 63999.
    EXPECT_EQ(picture.pixels[2 * 320 + 3], yellow);
    EXPECT_EQ(picture.pixels[0], light_red);
    EXPECT_EQ(picture.pixels[199 * 320 + 319], light_red);
}

// The 8x16 cell at text row 1, column 1 as lit (foreground) or not.
std::string first_cell(const Picture& picture, std::uint32_t foreground, std::uint32_t background) {
    std::string cell;
    for (int y = 0; y < present::text_glyph_height; ++y) {
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t pixel = picture.pixels[static_cast<std::size_t>(y * picture.width + x)];
            // A pixel of neither colour becomes '?', which never occurs in an expected cell, so a
            // wrong colour fails the comparison instead of passing as background.
            cell += pixel == foreground ? '#' : pixel == background ? '.' : '?';
        }
    }
    return cell;
}

// Builds the expected cell straight from the font table, in the same row by row form as
// first_cell, so the two strings compare directly.
std::string glyph_of(std::uint8_t character, bool underline = false) {
    std::string cell;
    for (int y = 0; y < present::text_glyph_height; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The highest bit is the leftmost pixel: x 0 tests 0x80 and x 7 tests 0x01.
            const bool lit = (present::font_text[character][static_cast<std::size_t>(y)] & (0x80 >> x)) != 0;
            // The cursor is expected as the two bottom rows of the cell, lit across its full width
            // over the glyph.
            cell += lit || (underline && y >= present::text_glyph_height - 2) ? '#' : '.';
        }
    }
    return cell;
}

TEST_F(PictureTest, TextScreenDrawsGlyphsInTheirColoursWithBlinkAndCursor) {
    screen.enter_text_mode();
    screen.set_text_colour(14 + 16, 1);  // blinking yellow on blue
    screen.print_text("A", false);
    // Puts the cursor back on the cell of the "A", which is where the last case expects the
    // underline.
    screen.locate_text(1, 1, 1);
    struct Case {
        bool blink_on, cursor_on;
        std::string cell;
    };
    const Case cases[] = {
        {true, false, glyph_of('A')},
        {false, false, std::string(8 * present::text_glyph_height, '.')},  // blink phase off
        {true, true, glyph_of('A', true)},
    };
    for (const Case& c : cases) {
        const Picture picture = make_picture(screen, c.blink_on, c.cursor_on);
        // 80 columns of 8 pixels and 25 rows of 16 make 640 by 400.
        ASSERT_EQ(picture.width, 640);
        ASSERT_EQ(picture.height, 400);
        EXPECT_EQ(first_cell(picture, yellow, blue), c.cell) << c.blink_on << c.cursor_on;
        EXPECT_EQ(picture.pixels[8], black);  // the next cell is blank, grey on black
    }
}

class PngTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    PngTest() : folder(fs::path(::testing::TempDir()) / ("picture_" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
    }
    ~PngTest() override { fs::remove_all(folder); }
    fs::path folder;
};

// A picture of `colours` different colours in one row.
Picture picture_of_colours(int colours) {
    Picture picture{colours, 1, {}};
    // The multiplier keeps the colours distinct and spreads them over several channels: 255 gives
    // 0x00FFFF and 256 gives 0x010100.
    for (int i = 0; i < colours; ++i) picture.pixels.push_back(static_cast<std::uint32_t>(i) * 0x0101U);
    return picture;
}

// Up to 256 colours the file holds a colour map; beyond, plain RGB.
TEST_F(PngTest, WrittenPictureReadsBackPixelForPixel) {
    struct Case {
        Picture picture;
        bool colour_map;
    };
    // 256 and 257 colours stand on either side of the limit, since a colour map index of 8 bits
    // can name at most 256 entries.
    const Case cases[] = {
        {Picture{3, 2, {black, blue, light_red, yellow, 0x123456, 0xFFFFFF}}, true},
        {Picture{2, 2, {blue, blue, blue, blue}}, true},
        {picture_of_colours(256), true},
        {picture_of_colours(257), false},
    };
    for (const Case& c : cases) {
        const Picture& picture = c.picture;
        // The cases share one path, so each write after the first also has to replace an existing
        // file.
        const std::string path = (folder / "small.png").string();
        std::string error;
        ASSERT_TRUE(write_png(picture, path, error)) << error;

        png_image image{};
        // libpng's simplified reader wants a zeroed struct with the version filled in before the
        // first call.
        image.version = PNG_IMAGE_VERSION;
        ASSERT_NE(png_image_begin_read_from_file(&image, path.c_str()), 0) << image.message;
        // Must come before the next line, which replaces the format found in the file with the one
        // wanted for reading.
        EXPECT_EQ((image.format & PNG_FORMAT_FLAG_COLORMAP) != 0, c.colour_map) << picture.width;
        // Asks libpng to expand a colour map to three bytes per pixel. The buffer size below is
        // computed from this format, so it must be set first.
        image.format = PNG_FORMAT_RGB;
        std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
        ASSERT_NE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr), 0) << image.message;
        ASSERT_EQ(image.width, static_cast<png_uint_32>(picture.width));
        ASSERT_EQ(image.height, static_cast<png_uint_32>(picture.height));
        for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
            const std::uint32_t read = (rgb[3 * i] << 16) | (rgb[3 * i + 1] << 8) | rgb[3 * i + 2];
            EXPECT_EQ(read, picture.pixels[i]) << picture.width << " wide, pixel " << i;
        }
    }
}

TEST_F(PngTest, PathThatCannotBeWrittenGivesTheReasonAndNoFile) {
    const std::string path = (folder / "no-such-folder" / "a.png").string();
    std::string error;
    EXPECT_FALSE(write_png(Picture{1, 1, {black}}, path, error));
    EXPECT_EQ(error.find(path), 0U) << error;
    // The folder must still be empty: neither a partial file nor the missing folder may have been
    // created.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 0);
}

}  // namespace
}  // namespace kestravon::host
