#pragma once
// A picture as colour indices and a colour map, for 8-bit palette PNGs: the
// machine's pictures hold at most 16 colours, so this is a third of the data
// of RGB and compresses far faster.
#include <cstdint>
#include <optional>
#include <vector>

#include "host/display/picture.h"

namespace kestravon::host {

struct IndexedPicture {
    std::vector<std::uint8_t> indices;     // one per pixel, row-major
    std::vector<std::uint8_t> colour_map;  // R, G, B for each index
};

// Empty when the picture holds more than 256 colours.
std::optional<IndexedPicture> indexed_picture(const Picture& picture);

}  // namespace kestravon::host
