// The picture both backends share, on memory of the test's own: one picture
// in two forms, carried across whichever form is asked for, every row and
// rectangle checked.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/Picture.h"

namespace {

// Heap memory for both forms, 32-bit rows with padding past the last pixel
// as a server image may have; `offerShown` false stands for a screen
// without the 32-bit form.
class MemoryPicture final : public forms::TPicture {
public:
    MemoryPicture(int width, int height, bool offerShown = true)
        : TPicture(width, height),
          rows_(static_cast<std::size_t>(Stride() * height)),
          shown_(static_cast<std::size_t>(ShownStride() * height), 0xEE),
          offerShown_(offerShown) {}

    std::ptrdiff_t ShownStride() const { return 4 * Width() + 8; }
    bool Carried() const { return InShownMemory(); }
    int flushes = 0;

private:
    std::uint8_t* Rows() override { return rows_.data(); }
    forms::TPixelRows ShownMemory() override {
        if (!offerShown_) return {};
        return {shown_.data(), ShownStride()};
    }
    forms::TColor SolidColor(forms::TColor color) const override { return color & 0xFFFFFF; }
    void Flush() override { ++flushes; }

    std::vector<std::uint8_t> rows_, shown_;
    bool offerShown_;
};

TEST(Picture, ChecksItsSizeAndEveryRow) {
    EXPECT_THROW(MemoryPicture(0, 3), std::invalid_argument);
    EXPECT_THROW(MemoryPicture(3, -1), std::invalid_argument);
    MemoryPicture p(5, 3);
    EXPECT_EQ(p.Stride(), 16);  // 15 bytes of pixels, padded to four
    EXPECT_NO_THROW(p.ScanLine(0));
    EXPECT_NO_THROW(p.ScanLine(2));
    EXPECT_THROW(p.ScanLine(3), std::out_of_range);
    EXPECT_THROW(p.ScanLine(-1), std::out_of_range);
}

TEST(Picture, FillIsClippedAndAnEmptyRectangleChangesNothing) {
    MemoryPicture p(4, 3);
    p.FillRect(0, 0, 4, 3, 0x000000);
    p.FillRect(-5, 2, 2, 99, 0x00332211);  // 0x00BBGGRR: red 0x11
    const std::uint8_t* row = p.ScanLine(2);
    EXPECT_EQ(row[0], 0x33);
    EXPECT_EQ(row[2], 0x11);
    EXPECT_EQ(row[5], 0x11);
    EXPECT_EQ(row[6], 0x00) << "right edge is exclusive";
    EXPECT_EQ(p.ScanLine(1)[0], 0x00);

    auto shown = p.ShownRows();
    ASSERT_TRUE(shown);
    p.FillRect(3, 1, 3, 2, 0xFFFFFF);
    p.FillRect(2, 5, 3, 9, 0xFFFFFF);
    EXPECT_TRUE(p.Carried()) << "an empty fill leaves the picture where it is";
}

TEST(Picture, OnePictureCarriedBetweenBothForms) {
    MemoryPicture p(3, 2);
    p.FillRect(0, 0, 3, 2, 0x000000);
    std::uint8_t* row = p.ScanLine(1);
    row[6] = 0x0A, row[7] = 0x0B, row[8] = 0x0C;

    const forms::TPixelRows shown = p.ShownRows();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.stride, p.ShownStride());
    const std::uint8_t* px = shown.top + shown.stride + 8;
    EXPECT_EQ(px[0], 0x0A);
    EXPECT_EQ(px[2], 0x0C);
    EXPECT_EQ(px[3], 0x00);
    EXPECT_EQ(shown.top[shown.stride - 1], 0xEE) << "padding past a row is not written";

    std::uint8_t* painted = shown.top;
    painted[0] = 0x21, painted[1] = 0x22, painted[2] = 0x23;
    const forms::TPixelRows again = p.ShownRows();
    EXPECT_EQ(again.top[0], 0x21) << "asking again keeps what was painted there";

    EXPECT_EQ(p.ScanLine(0)[2], 0x23);
    EXPECT_EQ(p.ScanLine(1)[8], 0x0C);
    EXPECT_FALSE(p.Carried());
    EXPECT_GT(p.flushes, 0) << "the system finishes its writing before the rows change hands";
}

TEST(Picture, WithoutTheScreensFormTheRowsServe) {
    MemoryPicture p(2, 2, false);
    p.FillRect(0, 0, 2, 2, 0x00FF0000);
    EXPECT_FALSE(p.ShownRows());
    EXPECT_EQ(p.ScanLine(1)[0], 0xFF);
}

}  // namespace
