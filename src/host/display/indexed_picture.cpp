/*
 * Numbers the colours in order of first appearance, giving each pixel its colour's position, then
 * builds the colour map from the same list, so index i names bytes 3i to 3i + 2.
 */
#include "host/display/indexed_picture.h"

#include <algorithm>

namespace kestravon::host {

std::optional<IndexedPicture> indexed_picture(const Picture& picture) {
    constexpr std::size_t max_colours = 256;
    IndexedPicture result;
    result.indices.resize(picture.pixels.size());
    std::vector<std::uint32_t> colours;
    std::uint32_t last = 0;
    std::uint8_t last_index = 0;
    std::uint8_t* index = result.indices.data();
    for (const std::uint32_t pixel : picture.pixels) {
        // Neighbouring pixels mostly share a colour.
        if (pixel != last || colours.empty()) {
            auto found = std::find(colours.begin(), colours.end(), pixel);
            if (found == colours.end()) {
                // Tested before the insert, so a 257th colour gives up and the highest position is
                // 255, which the cast to a byte below still holds.
                if (colours.size() == max_colours) return std::nullopt;
                found = colours.insert(colours.end(), pixel);
            }
            // Kept together: last_index is reused for as long as pixels equal last.
            last = pixel;
            last_index = static_cast<std::uint8_t>(found - colours.begin());
        }
        *index++ = last_index;
    }
    result.colour_map.reserve(colours.size() * 3);
    for (const std::uint32_t colour : colours) {
        result.colour_map.push_back(static_cast<std::uint8_t>(colour >> 16));
        result.colour_map.push_back(static_cast<std::uint8_t>(colour >> 8));
        result.colour_map.push_back(static_cast<std::uint8_t>(colour));
    }
    return result;
}

}  // namespace kestravon::host
