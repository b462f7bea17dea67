#pragma once
// One surface over one output: an overlay of the layer shell where the
// compositor has it (anchored to every edge, no exclusive zone, opaque, the
// keyboard its own), else an xdg-shell toplevel made fullscreen on the
// output. It is black until a picture is drawn on it, and its buffers have
// the output's own pixels, so a scaled output shows the picture pixel for
// pixel. As its canvas it sends only the changed parts of a picture, each
// buffer catching up with what it missed while the compositor held it. While
// the compositor sends no frame callback for it, nobody can see it.
#include <wayland-client.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"
#include "platform/posix/Timers.h"
#include "platform/wayland/Buffer.h"

struct zwlr_layer_surface_v1;
struct xdg_surface;
struct xdg_toplevel;

namespace forms::wayland {

class TWlDisplay;
struct TWlOutput;
class TWlSurface;

// What a surface tells the form it belongs to.
class TWlSurfaceOwner {
public:
    virtual ~TWlSurfaceOwner() = default;
    // It shows (black) at a size, first or new, or on its output at last.
    virtual void SurfaceShown(TWlSurface& surface) = 0;
    // The compositor took it away (its output went) or asks it to close.
    virtual void SurfaceClosed(TWlSurface& surface, bool asked) = 0;
    // Frame callbacks stopped coming for it (nobody can see it), or came again.
    virtual void SurfaceSeen(TWlSurface& surface, bool seen) = 0;
};

class TWlSurface final : public TCanvas {
public:
    // On `output`, or where the compositor puts it (null): its output is
    // then known once the compositor says it entered one.
    TWlSurface(TWlDisplay& display, TWlOutput* output, TWlSurfaceOwner& owner, posix::TimerQueue& timers,
               const std::string& title);
    ~TWlSurface() override;
    TWlSurface(const TWlSurface&) = delete;
    TWlSurface& operator=(const TWlSurface&) = delete;

    wl_surface* Surface() const { return surface_; }
    TWlOutput* Output() const { return output_; }
    // Configured and showing its first buffer.
    bool Shown() const { return shown_; }
    // Physical pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Scale() const { return scale_; }
    // Until it shows on an output, asking the compositor again and again; a
    // compositor that never tells which output takes the one of its size.
    void WaitUntilPlaced();
    // Its output's description changed (its scale): the buffers follow once
    // the surface's size agrees with it (the compositor sends the size that
    // goes with a new scale soon after).
    void OutputChanged();
    // The output it was on is gone: it is nowhere now.
    void Unplace() { output_ = nullptr; }

    // TCanvas: the picture's pixels at (x, y) of the surface.
    void SetBrushColor(TColor) override {}
    void Draw(int x, int y, TBitmap& bitmap) override;
    void DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts, const TRowSpan* rows) override;

    // For the bitmap whose home this surface is (TWlBitmap): a buffer the
    // compositor does not hold, for the whole picture to be written into;
    // the buffer to paint the next frame into, `current` while it is free,
    // else another caught up with the picture in `picture`; null when every
    // buffer is held. The bitmap is gone.
    TWlBuffer* BufferForWhole();
    TWlBuffer* BufferToPaint(TWlBuffer* current, const TPixelRows& picture);
    void Forget(const TWlBitmap& bitmap);

private:
    friend struct TWlSurfaceEvents;
    void Configure(int logicalWidth, int logicalHeight);
    void Enter(wl_output* output);
    // The buffers at the size of the surface's pixels and its output's scale:
    // a black one is shown at once, and the next draw sends all.
    void Resize();
    void Show(TWlBuffer& buffer, const std::vector<TRect>& damage);
    TWlBuffer* FreeBuffer();
    // Copies each row's span (clipped to the surface and the picture at x, y)
    // from the picture (its 32-bit rows, else its own) into the buffer.
    void Copy(TWlBuffer& buffer, const std::vector<TRowSpan>& rows, int x, int y, TBitmap& bitmap,
              const TPixelRows& picture);
    void FrameDone();

    TWlDisplay& display_;
    TWlOutput* output_;
    TWlSurfaceOwner& owner_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    xdg_surface* xdgSurface_ = nullptr;
    xdg_toplevel* toplevel_ = nullptr;
    int logicalWidth_ = 0, logicalHeight_ = 0;
    int pendingWidth_ = 0, pendingHeight_ = 0;  // an xdg toplevel's size, until its surface's configure
    int width_ = 0, height_ = 0, scale_ = 1;
    bool configured_ = false, shown_ = false;
    bool lostAll_ = true;  // the next draw sends the whole picture
    std::vector<std::unique_ptr<TWlBuffer>> buffers_;
    TWlBitmap* homed_ = nullptr;  // the bitmap that lives in the buffers
    std::vector<TRowSpan> changedRows_;  // of the frame drawn now, kept to allocate nothing
    wl_callback* frame_ = nullptr;  // asked for, not yet come
    bool seen_ = true;
    posix::TPollTimer watch_;  // runs while a frame callback is awaited
};

}  // namespace forms::wayland
