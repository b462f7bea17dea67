#pragma once
// A 24-bit picture addressed row by row from the top; each pixel is three
// bytes: blue, green, red. Rows are padded to a multiple of four bytes and
// the padding is never written by the engine.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

class FramePicture {
public:
    FramePicture() = default;
    // Owns its pixels, all black.
    FramePicture(int width, int height);
    // Views pixels owned elsewhere (a DIB section, a shared-memory image).
    static FramePicture View(int width, int height, std::uint8_t* topRow, std::ptrdiff_t stride);

    static std::ptrdiff_t PaddedStride(int width) { return (static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3}; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    std::ptrdiff_t Stride() const { return stride_; }
    std::uint8_t* ScanLine(int row) const { return top_ + row * stride_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::ptrdiff_t stride_ = 0;
    std::uint8_t* top_ = nullptr;
    std::shared_ptr<std::uint8_t[]> owned_;
};

}  // namespace engine
