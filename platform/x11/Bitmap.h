#pragma once
// TBitmap and TCanvas on X11. A bitmap holds the 24-bit pixels the engine
// and the handlers write; drawing it converts them once into a server image
// of the bitmap's own (shared memory where possible) and sends that. On a
// 32-bit server the picture may be written straight into that image instead
// (ShownRows), and then drawing sends it as it is.
#include <X11/Xlib.h>

#include <memory>
#include <vector>

#include "platform/form.h"
#include "platform/x11/ServerImage.h"

namespace forms::x11 {

class TX11Bitmap final : public TBitmap {
public:
    TX11Bitmap(int width, int height);

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::ptrdiff_t Stride() const override { return stride_; }
    std::uint8_t* ScanLine(int row) override;
    void FillRect(int left, int top, int right, int bottom, TColor color) override;
    // The server image's pixels where its layout is 32-bit blue, green, red,
    // pad; the image is made for the connection's visual when no drawing has
    // made one yet.
    TPixelRows ShownRows() override;

    // The server image these pixels are shown through, made on first use,
    // holding the bitmap's picture.
    ServerImage& ImageFor(Display* display, Visual* visual, int depth);

private:
    // A new server image (the picture taken back from the old one first).
    void MakeImage(Display* display, Visual* visual, int depth);
    // Back to the 24-bit rows when the picture is in the image.
    void TakeBackShown();

    int width_, height_;
    std::ptrdiff_t stride_;
    std::unique_ptr<std::uint8_t[]> pixels_;
    std::unique_ptr<ServerImage> image_;
    bool shownCurrent_ = false;  // the picture is in image_, not in pixels_
};

// The drawing surface of a window.
class TX11Canvas final : public TCanvas {
public:
    TX11Canvas(Display* display, Window window, Visual* visual, int depth);
    ~TX11Canvas() override;

    void SetBrushColor(TColor color) override;
    // Shows the bitmap at (x, y) and returns once the server has drawn it.
    void Draw(int x, int y, TBitmap& bitmap) override;
    // Sends each part, and what the window lost, in a request of its own.
    void DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts) override;
    // The window lost what it showed in this area (an Expose): the next
    // DrawParts sends it again.
    void Lost(int x, int y, int width, int height);

private:
    Display* display_;
    Window window_;
    Visual* visual_;
    int depth_;
    GC gc_;
    TRect lost_;  // window coordinates; empty when nothing is lost
    std::unique_ptr<TX11Bitmap> foreign_;  // staging for a TBitmap that is not ours
};

// 0x00BBGGRR for a colour, system colours resolved.
unsigned RgbOf(TColor color);

}  // namespace forms::x11
