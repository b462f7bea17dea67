#pragma once
// An image in the server's own pixel layout, for drawing whole frames. It
// lives in shared memory (MIT-SHM) where the server offers that, so a frame
// reaches the screen without passing through the socket; otherwise it is
// sent with a plain XPutImage.
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>
#include <cstdint>

#include "platform/x11/PixelLayout.h"

namespace forms::x11 {

class ServerImage {
public:
    ServerImage(Display* display, Visual* visual, int depth, const PixelLayout& layout, int width, int height,
                bool allowShm);
    ~ServerImage();
    ServerImage(const ServerImage&) = delete;
    ServerImage& operator=(const ServerImage&) = delete;

    int Width() const { return image_->width; }
    int Height() const { return image_->height; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    bool SharedMemory() const { return shm_.shmaddr != nullptr; }
    const PixelLayout& Layout() const { return layout_; }
    // The pixels Put sends, in Layout(), top row first.
    std::uint8_t* Data() const { return reinterpret_cast<std::uint8_t*>(image_->data); }
    std::ptrdiff_t BytesPerLine() const { return image_->bytes_per_line; }

    // Replaces the image's pixels with a 24-bit BGR picture of its size.
    void Load(const std::uint8_t* bgrTopRow, std::ptrdiff_t stride);
    // Sends the image; with shared memory the caller must let the server
    // finish (XSync) before the pixels are loaded again.
    // At most width x height pixels from the top-left (-1: all).
    void Put(Drawable target, GC gc, int x, int y, int width = -1, int height = -1);
    // The part [left, right) x [top, bottom) of the image, with its top-left
    // corner at (x, y); clipped to the image.
    void PutPart(Drawable target, GC gc, int left, int top, int right, int bottom, int x, int y);

private:
    bool AttachShm(int width, int height);

    Display* display_;
    Visual* visual_;
    int depth_;
    PixelLayout layout_;
    XImage* image_ = nullptr;
    XShmSegmentInfo shm_{};
};

}  // namespace forms::x11
