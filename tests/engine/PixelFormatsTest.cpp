// A frame painted with four bytes a pixel is the 24-bit frame with a zero
// after each pixel, on every engine path, computed or drawn from the cache,
// and nothing past a row's last pixel is written.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "tests/engine/EnginePathTest.h"

using namespace engine;

namespace {

constexpr std::uint8_t kUntouched = 0xEE;

using PixelFormatsTest = EnginePathTest;

// Widths around the vector paints' 16 pixels a step; enough frames for c to
// come round again, so the later ones are unpacked from the cache.
TEST_P(PixelFormatsTest, FourBytesAPixelAreTheThreeAndAZero) {
    const struct {
        int w, h;
    } sizes[] = {{1, 1}, {15, 2}, {16, 3}, {17, 4}, {33, 7}, {131, 97}};
    for (const auto& s : sizes) {
        const int w = s.w, h = s.h;
        const std::ptrdiff_t stride = 4 * w + 8;  // 8 bytes of padding that must stay as they are
        std::vector<std::uint8_t> bgrx(static_cast<std::size_t>(stride) * h, kUntouched);
        const FramePicture wide = FramePicture::View(w, h, bgrx.data(), stride, PixelFormat::Bgrx32);
        const FramePicture narrow(w, h);
        Animation a24, a32;
        a24.InitAnimation(w, h);
        a32.InitAnimation(w, h);
        for (int frame = 1; frame <= 90; ++frame) {
            a24.RenderFrame(narrow);
            a32.RenderFrame(wide);
            const std::string where = std::to_string(w) + "x" + std::to_string(h) + " frame " + std::to_string(frame);
            for (int r = 0; r < h; ++r) {
                const std::uint8_t* three = narrow.ScanLine(r);
                const std::uint8_t* four = wide.ScanLine(r);
                for (int j = 0; j < w; ++j)
                    for (int k = 0; k < 4; ++k)
                        ASSERT_EQ(four[4 * j + k], k < 3 ? three[3 * j + k] : 0)
                            << where << ", row " << r << ", pixel " << j << ", byte " << k;
                for (int k = 4 * w; k < stride; ++k) ASSERT_EQ(four[k], kUntouched) << where << ", row " << r;
            }
        }
        EXPECT_GT(a32.Cache.Hits(), 0) << w << "x" << h;
    }
}

VELTRANE_ON_EVERY_ENGINE_PATH(PixelFormatsTest);

}  // namespace
