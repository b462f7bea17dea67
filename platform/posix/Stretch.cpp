/*
 * Copies one source pixel for each destination pixel, without blending. Columns are mapped once up
 * front because the choice is the same in every row. A zero or negative size on either side gives
 * an empty vector.
 */
#include "platform/posix/Stretch.h"

#include <cstring>

namespace forms::posix {

std::vector<std::uint8_t> StretchNearest(const resources::Picture& picture, int width, int height) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return {};
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 3 * static_cast<std::size_t>(height));
    std::vector<int> column(static_cast<std::size_t>(width));
    // Doubling both sides keeps the half-pixel centre in integers. From 4 columns to 2, x = 0
    // gives 1 * 4 / 4 = 1 and x = 1 gives 3 * 4 / 4 = 3; the result stays below picture.width.
    for (int x = 0; x < width; ++x)
        column[static_cast<std::size_t>(x)] =
            static_cast<int>((2 * static_cast<std::int64_t>(x) + 1) * picture.width / (2 * static_cast<std::int64_t>(width)));
    for (int y = 0; y < height; ++y) {
        const auto sourceRow =
            static_cast<int>((2 * static_cast<std::int64_t>(y) + 1) * picture.height / (2 * static_cast<std::int64_t>(height)));
        const std::uint8_t* src = picture.Row(sourceRow);
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * 3 * static_cast<std::size_t>(width);
        for (int x = 0; x < width; ++x) std::memcpy(dst + 3 * x, src + 3 * column[static_cast<std::size_t>(x)], 3);
    }
    return out;
}

}  // namespace forms::posix
