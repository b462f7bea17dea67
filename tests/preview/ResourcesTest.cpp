// The generated resources as checked in: MINIBMP.dib in the stored layout
// and the saver's hues, MAINICON.ico with its opaque images, both equal
// to what veltrane-resgen makes now, and the accessor's pixels. The
// 256-pixel PNG image's pixels are read back by tests/packaging.
#include <gtest/gtest.h>

#include <algorithm>

#include "ResourceFiles.h"
#include "resources/EmbeddedPicture.h"
#include "resources/PackedDib.h"
#include "tools/resgen/Figure.h"
#include "tools/resgen/IconFile.h"

using testfiles::Le;
using testfiles::ReadSourceFile;

namespace {

constexpr int kW = 152, kH = 112;
// 456 is already a multiple of four, so the rows of the DIB need no padding, and a row starts at a
// plain multiple of this.
constexpr std::size_t kRowBytes = kW * 3;

// The channels are int so that std::min and std::max take them together with int counters, and a
// failure message prints numbers rather than characters.
struct Bgr {
    int b, g, r;
};

// Pixel (column, row) of MINIBMP.dib, row 0 at the top: the file stores the
// bottom row first.
Bgr FilePixel(const std::vector<std::uint8_t>& dib, int column, int row) {
    // Skips the 40-byte header and flips the row: row 0 starts at 40 + 111 * 456 = 50656, row 111
    // at 40. The reads below use at(), so a file that is too short throws.
    const std::size_t at = 40 + (kH - 1 - row) * kRowBytes + 3 * column;
    return {dib.at(at), dib.at(at + 1), dib.at(at + 2)};
}

// Red equals green and blue lies 40 above them, capped at 255: level 11 gives blue 51, while level
// 232 would give 272 and is held at 255.
bool HasSaverHue(const Bgr& p) { return p.r == p.g && p.b == std::min(p.g + 40, 255); }

class MiniPictureFile : public ::testing::Test {
protected:
    // Read anew for each test, since the framework builds a fresh fixture every time; a file that
    // cannot be opened fails the test before its body runs.
    std::vector<std::uint8_t> dib = ReadSourceFile("resources/MINIBMP.dib");
};

TEST_F(MiniPictureFile, HeaderHoldsTheStoredLayout) {
    // 40 header bytes plus 112 rows of 456. A wrong size stops the test here, before the fields
    // are read.
    ASSERT_EQ(dib.size(), 51112u);
    struct Field {
        const char* name;
        std::size_t offset;
        int size;
        std::uint32_t value;
    };
    const Field fields[] = {
        {"header size", 0, 4, 40},     {"width", 4, 4, 152},
        {"height (bottom row first)", 8, 4, 112},
        {"planes", 12, 2, 1},          {"bits per pixel", 14, 2, 24},
        {"compression", 16, 4, 0},     {"image size", 20, 4, 51072},
        {"pixels per metre, x", 24, 4, 3780}, {"pixels per metre, y", 28, 4, 3780},
        {"colours used", 32, 4, 0},    {"important colours", 36, 4, 0},
    };
    for (const Field& f : fields) EXPECT_EQ(Le(dib, f.offset, f.size), f.value) << f.name;
}

TEST_F(MiniPictureFile, SaverHuesOnTheBrighterRamp) {
    int odd = 0, darkest = 255, brightest = 0;
    for (int row = 0; row < kH; ++row)
        for (int column = 0; column < kW; ++column) {
            const Bgr p = FilePixel(dib, column, row);
            if (!HasSaverHue(p)) ++odd;
            // Green stands for the brightness. Blue would not do, because it stays at 255 from
            // level 215 upwards.
            darkest = std::min(darkest, p.g);
            brightest = std::max(brightest, p.g);
        }
    EXPECT_LE(odd, 1) << "pixels off the saver's hues";
    EXPECT_EQ(darkest, 11);
    EXPECT_EQ(brightest, 232);  // red 232, green 232, blue 255: the lavender highlights
}

TEST_F(MiniPictureFile, EveryEdgePixelIsTheDarkNavyGround) {
    // Reports the position and colour of each pixel that differs and goes on, so one run lists
    // every bad edge pixel. Corners are visited by both loops below, which does no harm.
    auto expectGround = [&](int column, int row) {
        const Bgr p = FilePixel(dib, column, row);
        EXPECT_TRUE(p.r == 11 && p.g == 11 && p.b == 51)
            << "(" << column << ", " << row << ") is " << p.r << "," << p.g << "," << p.b;
    };
    for (int column = 0; column < kW; ++column) {
        expectGround(column, 0);
        expectGround(column, kH - 1);
    }
    for (int row = 0; row < kH; ++row) {
        expectGround(0, row);
        expectGround(kW - 1, row);
    }
}

TEST_F(MiniPictureFile, FigureRunsFromLowerLeftToUpperRight) {
    // Bright pixels of the figure, counted per quadrant as seen on screen.
    int upperLeft = 0, upperRight = 0, lowerLeft = 0, lowerRight = 0;
    for (int row = 0; row < kH; ++row)
        for (int column = 0; column < kW; ++column) {
            if (FilePixel(dib, column, row).g < 120) continue;
            // Row 0 is the top here, because FilePixel has already turned the stored order round.
            // Rows 0 to 55 are the upper half and columns 0 to 75 the left one.
            const bool upper = row < kH / 2, left = column < kW / 2;
            (upper ? (left ? upperLeft : upperRight) : (left ? lowerLeft : lowerRight))++;
        }
    // The comparisons are strict, so a picture with no bright pixels fails with 0 > 0. All four
    // together also reject a figure that is mirrored or upside down.
    EXPECT_GT(upperRight, 2 * upperLeft);
    EXPECT_GT(upperRight, 2 * lowerRight);
    EXPECT_GT(lowerLeft, 2 * upperLeft);
    EXPECT_GT(lowerLeft, 2 * lowerRight);
}

TEST(GeneratedResources, CheckedInFilesEqualWhatTheGeneratorMakes) {
    // After a change to the engine or the generator: build the target
    // veltrane-resources-update in a native build and check the files in.
    EXPECT_TRUE(ReadSourceFile("resources/MINIBMP.dib") == resources::EncodePackedDib(resgen::MiniPicture()))
        << "resources/MINIBMP.dib is stale";
    EXPECT_TRUE(ReadSourceFile("resources/MAINICON.ico") == resgen::EncodeIcon(resgen::IconPictures()))
        << "resources/MAINICON.ico is stale";
}

TEST(GeneratedResources, RampRunsFromPaleToDarkInOneHundredFortyFiveLevels) {
    EXPECT_EQ(resgen::RampLevel(1), 232);
    EXPECT_EQ(resgen::RampLevel(145), 11);
    // Each level must be strictly darker than the one before, so no two share a value; the 144
    // steps fit into the 221 between 232 and 11.
    for (int v = 2; v <= 145; ++v) EXPECT_LT(resgen::RampLevel(v), resgen::RampLevel(v - 1)) << v;
    EXPECT_THROW(resgen::RampLevel(0), std::out_of_range);
    EXPECT_THROW(resgen::RampLevel(146), std::out_of_range);
}

TEST(EmbeddedPicture, AccessorGivesTheCheckedInPixelsTopRowFirst) {
    const auto dib = ReadSourceFile("resources/MINIBMP.dib");
    const resources::ByteView stored = resources::MiniPictureDib();
    // The sizes must agree first: std::equal below takes its length from the file alone and would
    // read past a shorter embedded copy.
    ASSERT_EQ(stored.size, dib.size());
    EXPECT_TRUE(std::equal(dib.begin(), dib.end(), stored.data));

    const resources::Picture& picture = resources::MiniPicture();
    ASSERT_EQ(picture.width, resources::kMiniPictureWidth);
    ASSERT_EQ(picture.height, resources::kMiniPictureHeight);
    ASSERT_EQ(picture.bgr.size(), static_cast<std::size_t>(kW) * kH * 3);
    for (int row = 0; row < kH; ++row)
        for (int column = 0; column < kW; ++column) {
            // FilePixel flips the file's rows, so a match shows that the accessor has put the top
            // row first and kept the blue, green, red order.
            const Bgr want = FilePixel(dib, column, row);
            const std::uint8_t* got = picture.Pixel(column, row);
            ASSERT_TRUE(got[0] == want.b && got[1] == want.g && got[2] == want.r)
                << "(" << column << ", " << row << ")";
        }
}

TEST(IconFile, OpaqueImagesOfTheFigureOnItsDarkGroundLargestFirst) {
    const auto ico = ReadSourceFile("resources/MAINICON.ico");
    const int sizes[] = {256, 64, 48, 40, 32, 24, 20, 16};
    constexpr int kImages = 8;
    // A 6-byte header and eight 16-byte directory entries, 134 bytes in all, must be there before
    // any entry is read.
    ASSERT_GE(ico.size(), 6u + kImages * 16);
    EXPECT_EQ(Le(ico, 0, 2), 0u);  // reserved
    EXPECT_EQ(Le(ico, 2, 2), 1u);  // an icon
    ASSERT_EQ(Le(ico, 4, 2), static_cast<std::uint32_t>(kImages));

    // The images are expected back to back in directory order. Each length checked moves this on
    // to where the next image must start, so a gap, an overlap or a swapped pair fails.
    std::size_t expectedOffset = 6 + kImages * 16;
    // The 256-pixel image: a PNG file, its size written as 0 in the directory.
    {
        EXPECT_EQ(Le(ico, 6, 1), 0u);
        EXPECT_EQ(Le(ico, 7, 1), 0u);
        EXPECT_EQ(Le(ico, 6 + 6, 2), 32u);
        const std::uint32_t bytes = Le(ico, 6 + 8, 4), offset = Le(ico, 6 + 12, 4);
        ASSERT_EQ(offset, expectedOffset);
        // Must hold before the bytes at offset are compared through a plain iterator, which checks
        // no bounds.
        ASSERT_LE(offset + bytes, ico.size());
        // PNG stores its numbers with the high byte first, so the start of the file is compared
        // byte by byte instead of through Le.
        const std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0,    0,   1,   0,   0,    0,    1,    0,    8, 6};
        EXPECT_TRUE(std::equal(std::begin(png), std::end(png), ico.begin() + offset))
            << "a PNG of 256 x 256, 8-bit RGBA";
        expectedOffset += bytes;
    }
    // Starts at 1 because the PNG image has been checked above; the rest are bitmaps with a
    // 40-byte header, colour rows and mask rows.
    for (int k = 1; k < kImages; ++k) {
        SCOPED_TRACE("image " + std::to_string(sizes[k]));
        const std::size_t entry = 6 + 16 * k;
        const int n = sizes[k];
        EXPECT_EQ(Le(ico, entry, 1), static_cast<std::uint32_t>(n));
        EXPECT_EQ(Le(ico, entry + 1, 1), static_cast<std::uint32_t>(n));
        EXPECT_EQ(Le(ico, entry + 4, 2), 1u);   // planes
        EXPECT_EQ(Le(ico, entry + 6, 2), 32u);  // bits per pixel
        const std::uint32_t bytes = Le(ico, entry + 8, 4), offset = Le(ico, entry + 12, 4);
        // The mask has one bit per pixel, with each row rounded up to 32 bits: 16 pixels take 4
        // bytes, 40 pixels take 8.
        const std::size_t maskRow = ((n + 31) / 32) * 4;
        // For n = 16 this is 40 + 1024 + 64 = 1128 bytes.
        ASSERT_EQ(bytes, 40 + n * n * 4 + maskRow * n);
        ASSERT_EQ(offset, expectedOffset);
        ASSERT_LE(offset + bytes, ico.size());
        expectedOffset += bytes;

        EXPECT_EQ(Le(ico, offset, 4), 40u);
        EXPECT_EQ(Le(ico, offset + 4, 4), static_cast<std::uint32_t>(n));
        EXPECT_EQ(Le(ico, offset + 8, 4), static_cast<std::uint32_t>(2 * n));  // colour and mask rows
        EXPECT_EQ(Le(ico, offset + 14, 2), 32u);
        EXPECT_EQ(Le(ico, offset + 16, 4), 0u);

        int transparent = 0, offHue = 0, bright = 0;
        const std::size_t pixels = offset + 40;
        for (int i = 0; i < n * n; ++i) {
            // Four bytes per pixel, blue first and alpha last. The stored row order does not
            // matter here, as the loop only counts.
            const Bgr p{ico[pixels + 4 * i], ico[pixels + 4 * i + 1], ico[pixels + 4 * i + 2]};
            if (ico[pixels + 4 * i + 3] != 255) ++transparent;
            if (!HasSaverHue(p)) ++offHue;
            if (p.g >= 120) ++bright;
        }
        EXPECT_EQ(transparent, 0);
        EXPECT_EQ(offHue, 0);
        EXPECT_GT(bright, 0) << "no figure";
        // Runs from the end of the colour rows to the end of the image, so the padding bits of the
        // mask rows must be zero too.
        EXPECT_TRUE(std::all_of(ico.begin() + pixels + n * n * 4, ico.begin() + offset + bytes,
                                [](std::uint8_t m) { return m == 0; }))
            << "the mask must show every pixel";
        // The corners (first and last stored pixel) are the dark ground.
        for (std::size_t at : {pixels, pixels + 4 * (n * n - 1)})
            EXPECT_TRUE(ico[at] == 51 && ico[at + 1] == 11 && ico[at + 2] == 11);
    }
    // The last image must end exactly where the file does, so stray bytes at the end fail.
    EXPECT_EQ(expectedOffset, ico.size());
}

}  // namespace
