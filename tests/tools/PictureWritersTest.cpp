/*
 * Compares the bytes that the PPM, BMP and PNG writers put into a sink with pixels worked out
 * independently from a tiny picture. The picture stores blue, green, red with the top row first,
 * and each format's expected bytes are rearranged from that. PPM and BMP are checked byte by byte,
 * while PNG is decoded with libpng because its compressed bytes may vary. A sink with limited room
 * then checks that a failed write reaches the caller.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tools/render/PictureWriters.h"

#ifndef _WIN32
#include <png.h>
#endif

using namespace render;

namespace {

// A 3 x 2 picture whose pixels are all different and whose row padding holds
// junk (0xEE), as padding of a picture the engine draws may: the writers
// must never copy it into a file.
struct SmallPicture {
    // Three pixels take 9 bytes, so a stride of 12 leaves 3 bytes of junk at the end of each row.
    static constexpr int kW = 3, kH = 2, kStride = 12;
    std::uint8_t bytes[kStride * kH];
    engine::FramePicture picture;

    SmallPicture() {
        std::memset(bytes, 0xEE, sizeof bytes);
        for (int r = 0; r < kH; ++r)
            for (int j = 0; j < kW; ++j) {
                std::uint8_t* px = bytes + r * kStride + 3 * j;
                // The high hex digit is the pixel's number counted along the rows and the low
                // digit is the channel. Pixel (2, 1) is number 5 and holds 0x51, 0x52, 0x53, so a
                // swapped channel, pixel or row shows in the values, and none of them equals the
                // junk 0xEE.
                px[0] = static_cast<std::uint8_t>(0x10 * (r * kW + j) + 1);  // blue
                px[1] = static_cast<std::uint8_t>(0x10 * (r * kW + j) + 2);  // green
                px[2] = static_cast<std::uint8_t>(0x10 * (r * kW + j) + 3);  // red
            }
        picture = engine::FramePicture::View(kW, kH, bytes, kStride);
    }
    // Red, green, blue of pixel (j, r).
    std::vector<std::uint8_t> Rgb(int j, int r) const {
        const std::uint8_t* px = bytes + r * kStride + 3 * j;
        return {px[2], px[1], px[0]};
    }
};

// The top byte is widened to unsigned before the shift, since 0x80 or more shifted by 24 would not
// fit in a signed int.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(WritePpm, HeaderThenRedGreenBlueRowsTopFirst) {
    SmallPicture s;
    MemorySink sink;
    ASSERT_TRUE(WritePpm(s.picture, sink));
    const std::string header = "P6\n3 2\n255\n";
    std::vector<std::uint8_t> expected(header.begin(), header.end());
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 3; ++j)
            for (std::uint8_t b : s.Rgb(j, r)) expected.push_back(b);
    EXPECT_EQ(sink.bytes, expected);
}

TEST(WriteBmp, TwentyFourBitRowsBottomFirstPaddedWithZeros) {
    SmallPicture s;
    MemorySink sink;
    ASSERT_TRUE(WriteBmp(s.picture, sink));
    const std::vector<std::uint8_t>& b = sink.bytes;
    // 14 bytes of file header and 40 of info header come before two rows of 12 bytes each.
    ASSERT_EQ(b.size(), 54u + 2 * 12);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    EXPECT_EQ(Le32(b, 2), b.size()) << "file size";
    EXPECT_EQ(Le32(b, 10), 54u) << "pixel offset";
    EXPECT_EQ(Le32(b, 14), 40u) << "info header size";
    EXPECT_EQ(Le32(b, 18), 3u) << "width";
    EXPECT_EQ(Le32(b, 22), 2u) << "height, positive for rows bottom first";
    EXPECT_EQ(Le16(b, 26), 1) << "planes";
    EXPECT_EQ(Le16(b, 28), 24) << "bits per pixel";
    EXPECT_EQ(Le32(b, 30), 0u) << "uncompressed";
    EXPECT_EQ(Le32(b, 34), 24u) << "image size";
    EXPECT_EQ(Le32(b, 46), 0u) << "no colour table";

    std::vector<std::uint8_t> expected;
    for (int r = 1; r >= 0; --r) {
        for (int j = 0; j < 3; ++j) {
            const auto rgb = s.Rgb(j, r);
            // Rgb returns red first, and BMP stores blue first, so the order is turned round
            // again.
            expected.insert(expected.end(), {rgb[2], rgb[1], rgb[0]});
        }
        // Fills the 9 pixel bytes up to 12, a multiple of four. An 0xEE here would mean the source
        // row was copied with its padding.
        expected.insert(expected.end(), 3, 0);
    }
    EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 54, b.end()), expected);
}

// Four pixels take exactly 12 bytes, already a multiple of four, so the file holds the row
// unchanged. With a single row, the bottom-first order plays no part.
TEST(WriteBmp, RowsWithoutPaddingWhenTheWidthAllowsIt) {
    std::uint8_t px[4 * 3 * 1];
    for (int i = 0; i < 12; ++i) px[i] = static_cast<std::uint8_t>(i);
    MemorySink sink;
    ASSERT_TRUE(WriteBmp(engine::FramePicture::View(4, 1, px, 12), sink));
    ASSERT_EQ(sink.bytes.size(), 54u + 12);
    EXPECT_TRUE(std::equal(px, px + 12, sink.bytes.begin() + 54));
}

// A sink that accepts a given number of bytes and then fails, as a full disk.
class FailingSink : public ByteSink {
public:
    explicit FailingSink(std::size_t room) : room_(room) {}
    bool Write(const void*, std::size_t size) override {
        // A write that does not fit is refused whole and leaves room_ as it was, so a smaller one
        // after it may still succeed. A writer must therefore remember an earlier failure and not
        // go by its last write alone.
        if (size > room_) return false;
        room_ -= size;
        return true;
    }

private:
    std::size_t room_;
};

TEST(WritePicture, ReportsAFailedWriteAtAnyPoint) {
    SmallPicture s;
    std::vector<PictureFormat> formats{PictureFormat::Ppm, PictureFormat::Bmp};
    if (PngAvailable()) formats.push_back(PictureFormat::Png);
    for (PictureFormat format : formats) {
        MemorySink whole;
        ASSERT_TRUE(WritePicture(format, s.picture, whole));
        const std::size_t size = whole.bytes.size();
        // The full size comes from a first, successful run. For the 78-byte BMP the rooms are 0,
        // 1, 39 and 77, so the failure falls at the start, midway and on the very last bytes.
        for (std::size_t room : {std::size_t{0}, std::size_t{1}, size / 2, size - 1}) {
            SCOPED_TRACE(testing::Message() << "format " << static_cast<int>(format) << ", room " << room << " of "
                                            << size);
            FailingSink sink(room);
            EXPECT_FALSE(WritePicture(format, s.picture, sink));
        }
    }
}

#ifndef _WIN32
TEST(WritePng, DecodesBackToTheSamePixels) {
    SmallPicture s;
    MemorySink sink;
    ASSERT_TRUE(WritePng(s.picture, sink));

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, sink.bytes.data(), sink.bytes.size())) << image.message;
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_COLOR, PNG_FORMAT_FLAG_COLOR);
    EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "no alpha channel";
    // Until here the format field tells what the file itself holds, which is why the flags are
    // checked first. Setting it now asks for plain RGB output, and it must be set before
    // PNG_IMAGE_SIZE, which computes the buffer from it: 3 x 2 x 3 = 18 bytes.
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;

    std::vector<std::uint8_t> expected;
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 3; ++j)
            for (std::uint8_t b : s.Rgb(j, r)) expected.push_back(b);
    EXPECT_EQ(rgb, expected);
}
#endif

}  // namespace
