#pragma once
// The picture's memory and TCanvas on X11. A bitmap keeps the 24-bit rows
// the engine and the handlers write in plain memory; drawing it converts
// them once into a server image of the bitmap's own (shared memory where
// possible) and sends that. On a 32-bit server the picture may be written
// straight into that image instead (ShownRows), and then drawing sends it as
// it is. The picture itself (both forms, carrying, checks) is
// platform/Picture.h.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/Picture.h"
#include "platform/posix/Desktop.h"
#include "platform/x11/ServerImage.h"

namespace forms::x11 {

class TX11Bitmap final : public TPicture {
public:
    // Throws std::invalid_argument for a size below 1.
    TX11Bitmap(int width, int height);

    // The server image these pixels are shown through, made on first use,
    // holding the bitmap's picture.
    ServerImage& ImageFor(Display* display, Visual* visual, int depth);

private:
    std::uint8_t* Rows() override { return pixels_.get(); }
    // The server image's pixels where its layout is 32-bit blue, green, red,
    // pad; the image is made for the connection's visual when no drawing has
    // made one yet.
    TPixelRows ShownMemory() override;
    TColor SolidColor(TColor color) const override;
    // A new server image (the picture taken back from the old one first).
    void MakeImage(Display* display, Visual* visual, int depth);

    std::unique_ptr<std::uint8_t[]> pixels_;
    std::unique_ptr<ServerImage> image_;
};

// The drawing surface of a window.
class TX11Canvas final : public TCanvas {
public:
    TX11Canvas(Display* display, Window window, Visual* visual, int depth);
    ~TX11Canvas() override;

    void SetBrushColor(TColor color) override;
    // Shows the bitmap at (x, y) and returns once the server has drawn it;
    // it must be one of our bitmaps.
    void Draw(int x, int y, TBitmap& bitmap) override;
    // Sends each part, and what the window lost, in a request of its own.
    void DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts, const TRowSpan* rows) override;
    // The window lost what it showed in this area (an Expose): the next
    // DrawParts sends it again.
    void Lost(int x, int y, int width, int height);
    // The window may have lost all it showed (the screen's layout changed).
    void LostAll() { lost_ = TRect{0, 0, kAll, kAll}; }

private:
    Display* display_;
    Window window_;
    Visual* visual_;
    int depth_;
    GC gc_;
    // Window coordinates; empty when nothing is lost. A new window shows
    // nothing yet: all of it is lost until the first draw.
    static constexpr int kAll = 1 << 24;
    TRect lost_{0, 0, kAll, kAll};
};

using posix::RgbOf;

}  // namespace forms::x11
