#include "platform/DesignScaling.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace forms {

namespace {

// What of the source's cells each of `to` cells covers, for `from` source
// cells over the same length: cell i of the source spans [i * to, (i + 1) *
// to) and cell k of the result [k * from, (k + 1) * from); the weights of
// each result cell add up to `from`.
struct TCover {
    int first;                 // the first source cell it covers
    std::vector<int> weights;  // the lengths it covers of that cell and the next ones
};

std::vector<TCover> Covers(int from, int to) {
    std::vector<TCover> covers(static_cast<std::size_t>(to));
    for (int k = 0; k < to; ++k) {
        const std::int64_t begin = static_cast<std::int64_t>(k) * from, end = begin + from;
        TCover& cover = covers[static_cast<std::size_t>(k)];
        cover.first = static_cast<int>(begin / to);
        for (std::int64_t i = cover.first; i * to < end; ++i) {
            const std::int64_t lo = std::max(begin, i * to), hi = std::min(end, (i + 1) * to);
            cover.weights.push_back(static_cast<int>(hi - lo));
        }
    }
    return covers;
}

}  // namespace

resources::Picture ScalePicture(const resources::Picture& picture, int width, int height) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) return {};
    if (width == picture.width && height == picture.height) return picture;
    const std::vector<TCover> columns = Covers(picture.width, width), rows = Covers(picture.height, height);
    const std::int64_t whole = static_cast<std::int64_t>(picture.width) * picture.height;
    resources::Picture out(width, height);
    for (int y = 0; y < height; ++y) {
        const TCover& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const TCover& column = columns[static_cast<std::size_t>(x)];
            std::int64_t sum[3] = {0, 0, 0};
            for (std::size_t j = 0; j < row.weights.size(); ++j) {
                const std::uint8_t* source = picture.Row(row.first + static_cast<int>(j)) + 3 * column.first;
                for (std::size_t i = 0; i < column.weights.size(); ++i, source += 3) {
                    const std::int64_t weight = static_cast<std::int64_t>(row.weights[j]) * column.weights[i];
                    for (int c = 0; c < 3; ++c) sum[c] += weight * source[c];
                }
            }
            std::uint8_t* pixel = out.Row(y) + 3 * x;
            for (int c = 0; c < 3; ++c) pixel[c] = static_cast<std::uint8_t>((2 * sum[c] + whole) / (2 * whole));
        }
    }
    return out;
}

}  // namespace forms
