#pragma once
// Pictures on Wayland. A bitmap keeps the picture in plain memory, its
// 24-bit rows and the screen's 32-bit form (blue, green, red, unused: the
// compositor's XRGB8888), which the engine paints straight into. A surface
// shows it through buffers of shared memory of its own, each of which the
// compositor reads until it hands it back: only a buffer it gave back is
// written again.
#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Picture.h"

namespace forms::wayland {

class TWlBitmap final : public TPicture {
public:
    // Throws std::invalid_argument for a size below 1, EOutOfMemory when the
    // memory cannot be had.
    TWlBitmap(int width, int height);

private:
    std::uint8_t* Rows() override { return rows_.get(); }
    // Made on first use; always there.
    TPixelRows ShownMemory() override;
    TColor SolidColor(TColor color) const override;

    std::unique_ptr<std::uint8_t[]> rows_;
    std::unique_ptr<std::uint8_t[]> shown_;
};

// One buffer of shared memory, XRGB8888, rows packed.
class TWlBuffer {
public:
    // A buffer of that size, all black; throws EOutOfMemory when the
    // memory cannot be had.
    TWlBuffer(wl_shm* shm, int width, int height);
    ~TWlBuffer();
    TWlBuffer(const TWlBuffer&) = delete;
    TWlBuffer& operator=(const TWlBuffer&) = delete;

    wl_buffer* Buffer() const { return buffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    std::uint8_t* Row(int y) const { return data_ + static_cast<std::ptrdiff_t>(y) * Stride(); }
    std::ptrdiff_t Stride() const { return static_cast<std::ptrdiff_t>(width_) * 4; }

    // Attached and not yet handed back by the compositor.
    bool busy = false;
    // What the surface showed since this buffer was last written, in its
    // pixels: written again before it is attached next.
    std::vector<TRect> missed;

private:
    int width_, height_;
    std::size_t bytes_ = 0;
    std::uint8_t* data_ = nullptr;
    wl_buffer* buffer_ = nullptr;
};

}  // namespace forms::wayland
