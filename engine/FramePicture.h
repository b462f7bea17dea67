#pragma once
// A picture addressed row by row from the top. In the usual 24-bit form each
// pixel is three bytes: blue, green, red. The 32-bit form adds a fourth byte,
// always 0, which is how most screens keep their pixels, so a frame painted
// that way is shown without converting it. Bytes past a row's last pixel
// (padding) are never written by the engine.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

enum class PixelFormat { Bgr24, Bgrx32 };

constexpr int BytesPerPixel(PixelFormat format) { return format == PixelFormat::Bgrx32 ? 4 : 3; }

class FramePicture {
public:
    FramePicture() = default;
    // Owns its pixels, all black; rows padded to a multiple of four bytes.
    FramePicture(int width, int height, PixelFormat format = PixelFormat::Bgr24);
    // Views pixels owned elsewhere (a DIB section, a shared-memory image).
    static FramePicture View(int width, int height, std::uint8_t* topRow, std::ptrdiff_t stride,
                             PixelFormat format = PixelFormat::Bgr24);

    static std::ptrdiff_t PaddedStride(int width, PixelFormat format = PixelFormat::Bgr24) {
        return (static_cast<std::ptrdiff_t>(width) * BytesPerPixel(format) + 3) & ~std::ptrdiff_t{3};
    }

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
