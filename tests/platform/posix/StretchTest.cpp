#include "platform/posix/Stretch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using forms::posix::StretchNearest;

// A picture whose pixel (x, y) is blue x, green y, red 7.
resources::Picture Numbered(int width, int height) {
    resources::Picture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = p.Row(y) + 3 * x;
            px[0] = static_cast<std::uint8_t>(x), px[1] = static_cast<std::uint8_t>(y), px[2] = 7;
        }
    return p;
}

// The source column and row each destination pixel shows.
void ExpectSources(const std::vector<std::uint8_t>& out, int width, const std::vector<int>& columns,
                   const std::vector<int>& rows) {
    ASSERT_EQ(out.size(), columns.size() * rows.size() * 3);
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < columns.size(); ++x) {
            const std::uint8_t* px = out.data() + (y * static_cast<std::size_t>(width) + x) * 3;
            EXPECT_EQ(columns[x], px[0]) << "column of " << x << "," << y;
            EXPECT_EQ(rows[y], px[1]) << "row of " << x << "," << y;
            EXPECT_EQ(7, px[2]);
        }
}

TEST(StretchNearest, RowsAndColumnsRepeatedOrDropped) {
    const resources::Picture p = Numbered(3, 2);
    // Its own size: unchanged.
    ExpectSources(StretchNearest(p, 3, 2), 3, {0, 1, 2}, {0, 1});
    // Twice the size: every pixel doubled.
    ExpectSources(StretchNearest(p, 6, 4), 6, {0, 0, 1, 1, 2, 2}, {0, 0, 1, 1});
    // 7 x 5: column x shows the one under its centre, (x + 1/2) * 3 / 7
    // rounded down; row y likewise (y + 1/2) * 2 / 5.
    ExpectSources(StretchNearest(p, 7, 5), 7, {0, 0, 1, 1, 1, 2, 2}, {0, 0, 1, 1, 1});
    // Smaller: the pixels under the centres.
    ExpectSources(StretchNearest(p, 2, 1), 2, {0, 2}, {1});
    ExpectSources(StretchNearest(p, 1, 1), 1, {1}, {1});
}

TEST(StretchNearest, LargeSizesDoNotOverflow) {
    const resources::Picture p = Numbered(152, 112);
    const std::vector<std::uint8_t> out = StretchNearest(p, 20000, 2);
    // The last column shows the picture's last column; the two rows show
    // rows 28 and 84, under their centres.
    EXPECT_EQ(151, out[(20000 - 1) * 3]);
    EXPECT_EQ(28, out[1]);
    EXPECT_EQ(84, out[(20000 + 19999) * 3 + 1]);
}

TEST(StretchNearest, NothingForAnEmptyRectangle) {
    const resources::Picture p = Numbered(3, 2);
    EXPECT_TRUE(StretchNearest(p, 0, 5).empty());
    EXPECT_TRUE(StretchNearest(p, 5, -1).empty());
}

}  // namespace
