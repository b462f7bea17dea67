// Rows between the 24-bit and the 32-bit form, at every width around the
// vector steps: each pixel's colour bytes kept, the fourth byte 0, and not a
// byte written past the row (the guard bytes after it stay as they were).
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/PixelRows.h"

namespace {

constexpr std::uint8_t kGuard = 0xEE;
constexpr int kGuardBytes = 16;

TEST(PixelRows, BothWaysAtEveryWidth) {
    for (int width = 1; width <= 40; ++width) {
        std::vector<std::uint8_t> bgr(3 * width), bgrx(4 * width + kGuardBytes, kGuard),
            back(3 * width + kGuardBytes, kGuard);
        for (int k = 0; k < 3 * width; ++k) bgr[k] = static_cast<std::uint8_t>(k * 37 + width);
        forms::BgrRowToBgrx(bgr.data(), bgrx.data(), width);
        for (int j = 0; j < width; ++j) {
            for (int k = 0; k < 3; ++k) ASSERT_EQ(bgrx[4 * j + k], bgr[3 * j + k]) << width << ": pixel " << j;
            ASSERT_EQ(bgrx[4 * j + 3], 0) << width << ": pixel " << j;
        }
        for (int k = 4 * width; k < 4 * width + kGuardBytes; ++k) ASSERT_EQ(bgrx[k], kGuard) << width;

        bgrx[3] = 0x55;  // the fourth byte is dropped, whatever it holds
        forms::BgrxRowToBgr(bgrx.data(), back.data(), width);
        ASSERT_EQ(std::vector<std::uint8_t>(back.begin(), back.begin() + 3 * width), bgr) << width;
        for (int k = 3 * width; k < 3 * width + kGuardBytes; ++k) ASSERT_EQ(back[k], kGuard) << width;
    }
}

}  // namespace
