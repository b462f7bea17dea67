/*
 * Gives a picture its row layout, over a zeroed block it owns or over memory the caller holds.
 * Rows are reached through top_ and stride_ in both cases; a view leaves owned_ null, so the
 * caller's pixels must outlive it.
 */
#include "engine/FramePicture.h"

#include <new>
#include <stdexcept>
#include <string>

#include "engine/OutOfMemory.h"

namespace engine {

FramePicture::FramePicture(int width, int height, PixelFormat format)
    : format_(format), width_(width), height_(height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("a frame picture needs a positive size, not " + std::to_string(width) + "x" +
                                    std::to_string(height));
    stride_ = PaddedStride(width, format);
    const auto bytes = static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height);
    try {
        owned_.reset(new std::uint8_t[bytes]());
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("not enough memory for a " + std::to_string(width) + "x" + std::to_string(height) +
                          " frame picture");
    }
    top_ = owned_.get();
}

FramePicture FramePicture::View(int width, int height, std::uint8_t* topRow, std::ptrdiff_t stride,
                                PixelFormat format) {
    FramePicture view;
    view.format_ = format;
    view.width_ = width;
    view.height_ = height;
    // A negative stride works too, for rows stored bottom up: ScanLine(2) is topRow + 2 * stride.
    view.stride_ = stride;
    view.top_ = topRow;
    return view;
}

}  // namespace engine
