#pragma once
// Pictures on Wayland. A bitmap keeps the picture in its 24-bit rows or in
// the screen's 32-bit form (blue, green, red, unused: the compositor's
// XRGB8888), which the engine paints straight into. A surface shows it
// through buffers of shared memory of its own, each of which the compositor
// reads until it hands it back: only a buffer it gave back is written again.
// The surface a bitmap is drawn on first at its own size becomes its home:
// the picture then lives in that surface's buffers, moving each frame into
// the one shown next, so the engine paints where the compositor reads and
// nothing is copied but what that buffer missed while it was held.
#include <wayland-client.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Picture.h"

namespace forms::wayland {

class TWlSurface;
class TWlBuffer;

class TWlBitmap final : public TPicture {
public:
    // Throws std::invalid_argument for a size below 1, EOutOfMemory when the
    // memory cannot be had.
    TWlBitmap(int width, int height);
    ~TWlBitmap() override;

    TWlSurface* Home() const { return home_; }
    // The picture lives in the surface's buffers from the next frame on.
    void SetHome(TWlSurface& surface) { home_ = &surface; }
    // Its home's buffers are going: the picture comes back into memory of its own.
    void LeaveHome();
    // The buffer of its home that holds the picture now, or null.
    TWlBuffer* InBuffer() { return InShownMemory() ? in_ : nullptr; }

private:
    std::uint8_t* Rows() override { return rows_.get(); }
    // A buffer of its home, or memory of its own made on first use.
    TPixelRows ShownMemory() override;
    // The buffer its home shows next, made to hold the picture.
    TPixelRows Relocate(const TPixelRows& shown) override;
    TColor SolidColor(TColor color) const override;

    std::unique_ptr<std::uint8_t[]> rows_;
    std::unique_ptr<std::uint8_t[]> own_;
    TWlSurface* home_ = nullptr;
    TWlBuffer* in_ = nullptr;  // while the picture is in a buffer of home_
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
    // What the surface showed since this buffer was last written, row by row
    // (its height of spans): written again before it is attached next.
    std::vector<TRowSpan> missed;
    void Miss(const std::vector<TRowSpan>& rows);
    void MissAll();
    void ClearMissed();

private:
    int width_, height_;
    std::size_t bytes_ = 0;
    std::uint8_t* data_ = nullptr;
    wl_buffer* buffer_ = nullptr;
};

}  // namespace forms::wayland
