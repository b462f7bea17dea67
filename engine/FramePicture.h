#pragma once
// A picture addressed row by row from the top, in either of the two pixel
// forms of base/RowLayout.h; a frame painted in the screen's own 32-bit form
// is shown without converting it. Bytes past a row's last pixel (padding) are
// never written by the engine.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/RowLayout.h"

namespace engine {

using base::BytesPerPixel;
using base::PaddedStride;
using base::PixelFormat;

class FramePicture {
public:
    FramePicture() = default;
    // Owns its pixels, all black; rows padded to a multiple of four bytes.
    FramePicture(int width, int height, PixelFormat format = PixelFormat::Bgr24);
    // Views pixels owned elsewhere (a DIB section, a shared-memory image).
    static FramePicture View(int width, int height, std::uint8_t* topRow, std::ptrdiff_t stride,
                             PixelFormat format = PixelFormat::Bgr24);

    PixelFormat Format() const { return format_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }
    std::uint8_t* ScanLine(int row) const { return top_ + row * stride_; }

private:
    PixelFormat format_ = PixelFormat::Bgr24;
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
    std::uint8_t* top_ = nullptr;
    std::shared_ptr<std::uint8_t[]> owned_;
};

}  // namespace engine
