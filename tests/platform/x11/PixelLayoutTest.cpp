#include "platform/x11/PixelLayout.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using forms::x11::ConvertBgrRows;
using forms::x11::PixelLayout;

// Bytes that end right before an inaccessible page: reading one byte past
// them crashes the test instead of passing unnoticed.
class GuardedBytes {
public:
    explicit GuardedBytes(std::size_t size) : size_(size) {
        const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        span_ = (size + page - 1) / page * page + page;
        void* p = mmap(nullptr, span_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        base_ = static_cast<std::uint8_t*>(p);
        mprotect(base_ + span_ - page, page, PROT_NONE);
        data_ = base_ + span_ - page - size;
        std::memset(data_, 0, size);
    }
    ~GuardedBytes() { munmap(base_, span_); }
    std::uint8_t* data() { return data_; }
    std::size_t size() const { return size_; }

private:
    std::size_t size_, span_;
    std::uint8_t* base_;
    std::uint8_t* data_;
};

struct LayoutCase {
    const char* name;
    PixelLayout layout;
    // The bytes in memory of the pixel red 0x12, green 0x34, blue 0x56.
    std::vector<std::uint8_t> bytes;
};

const LayoutCase kLayouts[] = {
    {"32-bit, little-endian (the usual server)", {32, 0xFF0000, 0x00FF00, 0x0000FF, false}, {0x56, 0x34, 0x12, 0x00}},
    {"32-bit, big-endian", {32, 0xFF0000, 0x00FF00, 0x0000FF, true}, {0x00, 0x12, 0x34, 0x56}},
    {"32-bit, red in the low byte", {32, 0x0000FF, 0x00FF00, 0xFF0000, false}, {0x12, 0x34, 0x56, 0x00}},
    {"24-bit packed", {24, 0xFF0000, 0x00FF00, 0x0000FF, false}, {0x56, 0x34, 0x12}},
    // 5-6-5: red 0x12 >> 3 = 2, green 0x34 >> 2 = 13, blue 0x56 >> 3 = 10: 0x11AA.
    {"16-bit 5-6-5", {16, 0xF800, 0x07E0, 0x001F, false}, {0xAA, 0x11}},
    {"16-bit 5-6-5, big-endian", {16, 0xF800, 0x07E0, 0x001F, true}, {0x11, 0xAA}},
    // 3-3-2: red 0x12 >> 5 = 0, green 0x34 >> 5 = 1 (at bit 2), blue 0x56 >> 6 = 1: 0x05.
    {"8-bit 3-3-2", {8, 0xE0, 0x1C, 0x03, false}, {0x05}},
};

// Every width from 1 to 20 and every column of it: the four-pixel steps, the
// pixels after them, and the last pixel of a row read on its own. The source
// rows are packed without padding and end at an inaccessible page, so a read
// beyond the last pixel crashes.
TEST(ConvertBgrRows, EveryLayoutEveryWidthEveryColumn) {
    for (const LayoutCase& c : kLayouts) {
        const int bytesPerPixel = c.layout.bitsPerPixel / 8;
        for (int width = 1; width <= 20; ++width)
            for (int target = 0; target < width; ++target) {
                SCOPED_TRACE(std::string(c.name) + ", width " + std::to_string(width) + ", column " +
                             std::to_string(target));
                const int height = 3;
                // The pixel under test in row 1; all others black.
                GuardedBytes src(static_cast<std::size_t>(width) * 3 * height);
                std::uint8_t* p = src.data() + width * 3 + target * 3;
                p[0] = 0x56, p[1] = 0x34, p[2] = 0x12;
                const std::ptrdiff_t dstStride = width * bytesPerPixel + 5;  // padding that must stay untouched
                std::vector<std::uint8_t> dst(static_cast<std::size_t>(dstStride) * height, 0xEE);

                ConvertBgrRows(src.data(), width * 3, dst.data(), dstStride, width, height, c.layout);

                for (int row = 0; row < height; ++row) {
                    for (int col = 0; col < width; ++col)
                        for (int k = 0; k < bytesPerPixel; ++k) {
                            const bool hit = row == 1 && col == target;
                            const std::uint8_t expected = hit ? c.bytes[static_cast<std::size_t>(k)] : 0;
                            ASSERT_EQ(expected, dst[static_cast<std::size_t>(row * dstStride + col * bytesPerPixel + k)])
                                << "row " << row << " column " << col << " byte " << k;
                        }
                    for (std::ptrdiff_t k = width * bytesPerPixel; k < dstStride; ++k)
                        ASSERT_EQ(0xEE, dst[static_cast<std::size_t>(row * dstStride + k)]) << "padding of row " << row;
                }
            }
    }
}

TEST(ConvertBgrRows, ChannelsKeepTheirFullRangeInThe32BitLayout) {
    // Three pixels: pure blue, pure green, pure red, then white; BGR bytes.
    const std::vector<std::uint8_t> src = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::vector<std::uint32_t> dst(4, 0xDEADBEEF);
    ConvertBgrRows(src.data(), 12, reinterpret_cast<std::uint8_t*>(dst.data()), 16, 4, 1, PixelLayout{});
    EXPECT_EQ((std::vector<std::uint32_t>{0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}), dst);
}

TEST(PixelLayout, OnlyTheLittleEndianBgrxLayoutTakesTheWordPath) {
    EXPECT_TRUE(PixelLayout{}.IsBgrx32());
    for (const LayoutCase& c : kLayouts)
        EXPECT_EQ(c.layout.bitsPerPixel == 32 && !c.layout.msbFirst && c.layout.redMask == 0xFF0000,
                  c.layout.IsBgrx32())
            << c.name;
}

}  // namespace
