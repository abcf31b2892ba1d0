// The real window's picture pieces: the paused picture and the flash limiter
// of --reduce-flashing.
#include <gtest/gtest.h>

#include "host/sdl/flash_limiter.h"
#include "host/sdl/paused_picture.h"
#include "present/machine_time.h"

namespace kestravon::host::sdl {
namespace {

using present::ns_per_ms;

Picture flat(int width, int height, std::uint32_t colour) {
    return Picture{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width * height), colour)};
}

TEST(SdlPausedPicture, DimsThePictureAndWritesPausedAcrossIt) {
    const Picture picture = flat(320, 200, 0xFFFFFF);
    const Picture paused = paused_picture(picture);
    ASSERT_EQ(paused.pixels.size(), picture.pixels.size());
    int label = 0;
    for (std::uint32_t pixel : paused.pixels) {
        if (pixel == 0xFFFFFF) ++label;
        else EXPECT_EQ(pixel, 0x3F3F3FU);
    }
    EXPECT_GT(label, 0);
    EXPECT_EQ(paused.pixels[0], 0x3F3F3FU);  // corners far from the label are dimmed
}

TEST(SdlFlashLimiter, SoftensAFlashAndShowsCalmPicturesAsTheyAre) {
    FlashLimiter limiter;
    Picture dark = flat(4, 2, 0x000000);
    limiter.apply(dark, 0, 0);
    EXPECT_EQ(dark.pixels[0], 0x000000U);

    Picture flash = flat(4, 2, 0xFFFFFF);
    limiter.apply(flash, 1, 33 * ns_per_ms);  // a palette change: a quarter of the way
    EXPECT_EQ(flash.pixels[0], 0x3F3F3FU);

    Picture back = flat(4, 2, 0x000000);
    limiter.apply(back, 2, 66 * ns_per_ms);
    EXPECT_EQ(back.pixels[0], 0x303030U);

    // Still within the calm-down time, the picture keeps moving towards the
    // true one and reaches it.
    std::uint32_t shown = back.pixels[0];
    for (int i = 0; i < 40 && shown != 0; ++i) {
        Picture next = flat(4, 2, 0x000000);
        limiter.apply(next, 2, 100 * ns_per_ms);
        shown = next.pixels[0];
    }
    EXPECT_EQ(shown, 0x000000U);

    Picture calm = flat(4, 2, 0xFFFFFF);
    limiter.apply(calm, 2, 66 * ns_per_ms + FlashLimiter::calm_after);
    EXPECT_EQ(calm.pixels[0], 0xFFFFFFU);
}

}  // namespace
}  // namespace kestravon::host::sdl
