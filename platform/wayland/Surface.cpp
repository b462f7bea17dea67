/*
 * Shows a picture full-screen on one output and tracks whether it is seen. The constructor asks
 * for the surface; the compositor's configure gives its size, and Resize then makes the first
 * buffer, shows it and tells the owner. From then on DrawParts picks a buffer the compositor does
 * not hold, brings it up to date and hands it to Show, which commits it. Each buffer remembers the
 * rows it missed while others were shown, so old pixels do not come back. The frame callback and
 * the watch timer between them report the surface seen or unseen.
 */
#include "platform/wayland/Surface.h"

#include <algorithm>
#include <cstring>

#include "platform/PixelRows.h"
#include "platform/wayland/Display.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace forms::wayland {

namespace {

// How long a frame callback may be awaited before the surface counts as
// seen by nobody: compositors call back within a refresh or two.
constexpr int kSeenWithinMilliseconds = 250;
// Buffers a surface may have in use at once. The compositor holds the one it
// shows until it has the next, so two take turns; a third or fourth only
// while it is slow to hand them back, and beyond that a frame waits.
constexpr std::size_t kMaxBuffers = 4;
TRect Clip(const TRect& r, const TRect& to) {
    return {std::max(r.left, to.left), std::max(r.top, to.top), std::min(r.right, to.right),
            std::min(r.bottom, to.bottom)};
}

}  // namespace

struct TWlSurfaceEvents {
    static TWlSurface& Of(void* data) { return *static_cast<TWlSurface*>(data); }

    // --- wl_surface
    static void Enter(void* data, wl_surface*, wl_output* output) { Of(data).Enter(output); }
    static void Leave(void*, wl_surface*, wl_output*) {}

    // --- zwlr_layer_surface_v1
    static void LayerConfigure(void* data, zwlr_layer_surface_v1* layer, std::uint32_t serial, std::uint32_t width,
                               std::uint32_t height) {
        // The answer to a configure must reach the compositor before the commit that Resize may
        // make in Configure.
        zwlr_layer_surface_v1_ack_configure(layer, serial);
        Of(data).Configure(static_cast<int>(width), static_cast<int>(height));
    }
    static void LayerClosed(void* data, zwlr_layer_surface_v1*) {
        TWlSurface& s = Of(data);
        // The owner may destroy the surface in this call, as TWlForm does with a cover, so nothing
        // may touch it afterwards.
        s.owner_.SurfaceClosed(s, false);
    }

    // --- xdg_surface and xdg_toplevel
    static void XdgConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
        xdg_surface_ack_configure(surface, serial);
        TWlSurface& s = Of(data);
        s.Configure(s.pendingWidth_, s.pendingHeight_);
    }
    // Kept aside: the xdg_surface configure that follows closes the sequence, and the size counts
    // from there.
    static void ToplevelConfigure(void* data, xdg_toplevel*, std::int32_t width, std::int32_t height, wl_array*) {
        TWlSurface& s = Of(data);
        s.pendingWidth_ = width;
        s.pendingHeight_ = height;
    }
    static void ToplevelClose(void* data, xdg_toplevel*) {
        TWlSurface& s = Of(data);
        s.owner_.SurfaceClosed(s, true);
    }
    static void ToplevelBounds(void*, xdg_toplevel*, std::int32_t, std::int32_t) {}
    static void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}

    // --- wl_callback
    static void Done(void* data, wl_callback*, std::uint32_t) { Of(data).FrameDone(); }
};

namespace {

const wl_surface_listener kSurfaceListener = {TWlSurfaceEvents::Enter, TWlSurfaceEvents::Leave};
const zwlr_layer_surface_v1_listener kLayerListener = {TWlSurfaceEvents::LayerConfigure, TWlSurfaceEvents::LayerClosed};
const xdg_surface_listener kXdgSurfaceListener = {TWlSurfaceEvents::XdgConfigure};
const xdg_toplevel_listener kToplevelListener = {TWlSurfaceEvents::ToplevelConfigure, TWlSurfaceEvents::ToplevelClose,
                                                 TWlSurfaceEvents::ToplevelBounds,
                                                 TWlSurfaceEvents::ToplevelCapabilities};
const wl_callback_listener kFrameListener = {TWlSurfaceEvents::Done};

}  // namespace

TWlSurface::TWlSurface(TWlDisplay& display, TWlOutput* output, TWlSurfaceOwner& owner, posix::TimerQueue& timers,
                       const std::string& title)
    : display_(display), output_(output), owner_(owner),
      watch_(timers, kSeenWithinMilliseconds, false, [this] {
          watch_.SetEnabled(false);
          if (!seen_) return;
          seen_ = false;
          owner_.SurfaceSeen(*this, false);
      }) {
    surface_ = wl_compositor_create_surface(display_.Compositor());
    wl_surface_add_listener(surface_, &kSurfaceListener, this);
    wl_output* on = output_ ? output_->output : nullptr;
    if (zwlr_layer_shell_v1* shell = display_.LayerShell()) {
        layer_ = zwlr_layer_shell_v1_get_layer_surface(shell, surface_, on, ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY,
                                                       "veltrane");
        zwlr_layer_surface_v1_add_listener(layer_, &kLayerListener, this);
        // No size is set, so all four edges must be anchored; the compositor then answers with the
        // output's full size.
        zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                                                     ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
        // -1 lets the surface reach under panels instead of being moved aside for the room they
        // reserve.
        zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
        zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 1);  // exclusive
    } else {
        xdgSurface_ = xdg_wm_base_get_xdg_surface(display_.WmBase(), surface_);
        xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, this);
        toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
        xdg_toplevel_add_listener(toplevel_, &kToplevelListener, this);
        xdg_toplevel_set_title(toplevel_, title.c_str());
        xdg_toplevel_set_app_id(toplevel_, "veltrane");
        xdg_toplevel_set_fullscreen(toplevel_, on);
    }
    // The first commit, with no buffer, asks for the size.
    wl_surface_commit(surface_);
}

TWlSurface::~TWlSurface() {
    if (homed_) homed_->LeaveHome();
    if (frame_) wl_callback_destroy(frame_);
    // Role objects go before the surface they stand on, and the toplevel before its xdg_surface;
    // the other order is a protocol error.
    if (layer_) zwlr_layer_surface_v1_destroy(layer_);
    if (toplevel_) xdg_toplevel_destroy(toplevel_);
    if (xdgSurface_) xdg_surface_destroy(xdgSurface_);
    wl_surface_destroy(surface_);
    buffers_.clear();
}

void TWlSurface::WaitUntilPlaced() {
    // Layer surfaces are told their output after their first buffer; a few
    // answers of the compositor are enough.
    for (int i = 0; i < 20 && !(shown_ && output_); ++i) display_.Roundtrip();
    if (output_ || !shown_) return;
    for (const auto& o : display_.Outputs()) {
        const int w = o->logicalWidth > 0 ? o->logicalWidth : o->modeWidth / o->scale;
        const int h = o->logicalHeight > 0 ? o->logicalHeight : o->modeHeight / o->scale;
        // The first output is the fallback, and a later one of the surface's size replaces it.
        // With outputs 1920x1080 and 2560x1440 and a 2560x1440 surface, the second is taken.
        if (!output_ || (w == logicalWidth_ && h == logicalHeight_)) output_ = o.get();
    }
    Resize();
}

void TWlSurface::Configure(int logicalWidth, int logicalHeight) {
    // An xdg toplevel may leave the size to us: its output's.
    if ((logicalWidth <= 0 || logicalHeight <= 0) && output_) {
        logicalWidth = output_->logicalWidth > 0 ? output_->logicalWidth : output_->modeWidth / output_->scale;
        logicalHeight = output_->logicalHeight > 0 ? output_->logicalHeight : output_->modeHeight / output_->scale;
    }
    // Before an output is known, a missing width is filled, with its height, from the first ready
    // output; 1 by 1 is the last resort, since a buffer needs some size.
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        for (const auto& o : display_.Outputs())
            if (o->ready && logicalWidth <= 0) logicalWidth = o->modeWidth / o->scale, logicalHeight = o->modeHeight / o->scale;
    }
    if (logicalWidth <= 0 || logicalHeight <= 0) logicalWidth = logicalHeight = 1;
    // Attaching a buffer before the first configure is a protocol error; this flag holds Resize
    // back until then.
    configured_ = true;
    logicalWidth_ = logicalWidth;
    logicalHeight_ = logicalHeight;
    Resize();
}

void TWlSurface::Enter(wl_output* output) {
    if (output_) return;
    output_ = display_.OutputOf(output);
    Resize();
}

void TWlSurface::Resize() {
    if (!configured_) return;
    const int scale = output_ ? output_->scale : 1;
    const int width = logicalWidth_ * scale, height = logicalHeight_ * scale;
    // An unchanged size keeps the buffers, as a new one would blank the picture.
    if (shown_ && width == width_ && height == height_ && scale == scale_) return;
    width_ = width, height_ = height, scale_ = scale;
    if (homed_) homed_->LeaveHome();
    homed_ = nullptr;
    buffers_.clear();
    lostAll_ = true;
    // Takes effect with the commit in Show, together with the buffer it describes.
    wl_surface_set_buffer_scale(surface_, scale_);
    wl_region* opaque = wl_compositor_create_region(display_.Compositor());
    // The region is in logical pixels, not the buffer's, and the compositor copies it, so ours can
    // go at once.
    wl_region_add(opaque, 0, 0, logicalWidth_, logicalHeight_);
    wl_surface_set_opaque_region(surface_, opaque);
    wl_region_destroy(opaque);
    buffers_.push_back(std::make_unique<TWlBuffer>(display_.Shm(), width_, height_));
    Show(*buffers_.back(), {TRect{0, 0, width_, height_}});
    // Set before the owner is told, as a draw made from SurfaceShown would otherwise be dropped.
    // The owner is told after each such resize, not just the first.
    shown_ = true;
    owner_.SurfaceShown(*this);
}

void TWlSurface::OutputChanged() {
    if (!output_ || output_->scale == scale_) return;
    const int w = logicalWidth_ * output_->scale, h = logicalHeight_ * output_->scale;
    const int mw = output_->modeWidth, mh = output_->modeHeight;
    // Scale and size may change in two steps. If the old logical size at the new scale does not
    // fill the mode, either way round, the next configure is left to bring the size: 3840x2160
    // going from scale 1 to 2 would need 7680x4320.
    if (mw > 0 && !(w == mw && h == mh) && !(w == mh && h == mw)) return;
    Resize();
}

TWlBuffer* TWlSurface::FreeBuffer() {
    for (const auto& b : buffers_)
        if (!b->busy) return b.get();
    if (buffers_.size() >= kMaxBuffers) return nullptr;
    buffers_.push_back(std::make_unique<TWlBuffer>(display_.Shm(), width_, height_));
    // A new buffer is black: all the picture is missing from it.
    buffers_.back()->MissAll();
    return buffers_.back().get();
}

void TWlSurface::Show(TWlBuffer& buffer, const std::vector<TRect>& damage) {
    wl_surface_attach(surface_, buffer.Buffer(), 0, 0);
    for (const TRect& d : damage) {
        // Damage in buffer pixels came with version 4. The older request takes logical ones, so
        // the edges round outwards: at scale 2, 3 to 7 becomes 1 to 4, which covers pixels 2 to 8.
        if (display_.CompositorVersion() >= 4)
            wl_surface_damage_buffer(surface_, d.left, d.top, d.Width(), d.Height());
        else  // in the surface's own pixels: whole ones around the part
            wl_surface_damage(surface_, d.left / scale_, d.top / scale_, (d.right + scale_ - 1) / scale_ - d.left / scale_,
                              (d.bottom + scale_ - 1) / scale_ - d.top / scale_);
    }
    // One callback is awaited at a time and must be asked for before the commit. Frames shown
    // meanwhile do not restart the watch, so steady drawing cannot put off the report that nobody
    // sees the surface.
    if (!frame_) {
        frame_ = wl_surface_frame(surface_);
        wl_callback_add_listener(frame_, &kFrameListener, this);
        watch_.SetEnabled(true);
    }
    wl_surface_commit(surface_);
    buffer.busy = true;
}

void TWlSurface::FrameDone() {
    wl_callback_destroy(frame_);
    frame_ = nullptr;
    watch_.SetEnabled(false);
    if (seen_) return;
    seen_ = true;
    owner_.SurfaceSeen(*this, true);
}

// For a caller that repaints every pixel: the missed rows are struck off without being copied, so
// whatever it leaves unpainted is stale.
TWlBuffer* TWlSurface::BufferForWhole() {
    TWlBuffer* buffer = FreeBuffer();
    if (buffer) buffer->ClearMissed();
    return buffer;
}

// Needs a homed bitmap once the current buffer is held, for another is then brought level with the
// picture first. Null when all buffers are held and no more may be made.
TWlBuffer* TWlSurface::BufferToPaint(TWlBuffer* current, const TPixelRows& picture) {
    if (current && !current->busy) return current;
    TWlBuffer* buffer = FreeBuffer();
    if (!buffer) return nullptr;
    // What it missed while the compositor held it, from where the picture is.
    Copy(*buffer, buffer->missed, 0, 0, *homed_, picture);
    buffer->ClearMissed();
    return buffer;
}

void TWlSurface::Forget(const TWlBitmap& bitmap) {
    if (homed_ == &bitmap) homed_ = nullptr;
}

// Rows are spans in the surface's pixels, cut to the bitmap placed at x, y and to the surface. A
// span 0 to 50 with a bitmap 30 wide at x 10 copies 10 to 40. A picture has four bytes a pixel;
// without one the three-byte scan lines are converted.
void TWlSurface::Copy(TWlBuffer& buffer, const std::vector<TRowSpan>& rows, int x, int y, TBitmap& bitmap,
                      const TPixelRows& picture) {
    const int top = std::max(0, y), bottom = std::min(height_, y + bitmap.Height());
    for (int row = top; row < bottom && row < static_cast<int>(rows.size()); ++row) {
        const int left = std::max({rows[row].first, x, 0});
        const int right = std::min({rows[row].last, x + bitmap.Width(), width_});
        if (left >= right) continue;
        std::uint8_t* to = buffer.Row(row) + static_cast<std::ptrdiff_t>(left) * 4;
        if (picture) {
            const std::uint8_t* from = picture.top + (row - y) * picture.stride + static_cast<std::ptrdiff_t>(left - x) * 4;
            // The picture may lie in this very buffer, where memcpy onto itself is not allowed.
            if (from != to) std::memcpy(to, from, static_cast<std::size_t>(right - left) * 4);
        } else {
            BgrRowToBgrx(bitmap.ScanLine(row - y) + static_cast<std::ptrdiff_t>(left - x) * 3, to, right - left);
        }
    }
}

void TWlSurface::Draw(int x, int y, TBitmap& bitmap) {
    // With the flag set the parts are not looked at, and it stays set until a buffer is found for
    // the picture.
    lostAll_ = true;
    DrawParts(x, y, bitmap, {}, nullptr);
}

// Parts and rows are in the bitmap's pixels; rows holds one span for each bitmap row, or is null
// where the parts are all that is known.
void TWlSurface::DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts, const TRowSpan* rows) {
    if (!shown_) return;
    const TRect all{0, 0, width_, height_};
    // What changed: a few rectangles, the compositor's damage; and row by
    // row, finer where the caller knows it, what the buffers must copy.
    std::vector<TRect> damage;
    changedRows_.assign(static_cast<std::size_t>(height_), TRowSpan{0, 0});
    auto spanRect = [&](const TRect& r) {
        for (int row = r.top; row < r.bottom; ++row) changedRows_[static_cast<std::size_t>(row)] = {r.left, r.right};
    };
    if (lostAll_) {
        damage.push_back(all);
        spanRect(all);
    } else {
        for (const TRect& p : parts) {
            const TRect r = Clip(TRect{p.left + x, p.top + y, p.right + x, p.bottom + y}, all);
            if (r.Empty()) continue;
            damage.push_back(r);
            if (!rows) spanRect(r);
        }
        if (rows)
            for (int row = std::max(0, y); row < std::min(height_, y + bitmap.Height()); ++row) {
                const TRowSpan c = rows[row - y];
                changedRows_[static_cast<std::size_t>(row)] = {std::max(c.first + x, 0), std::min(c.last + x, width_)};
            }
    }
    if (damage.empty()) return;

    // A bitmap of the surface's own size, drawn here first, lives in its
    // buffers from the next frame on; where it was painted into a buffer the
    // compositor does not hold, that buffer is shown as it is.
    auto* own = dynamic_cast<TWlBitmap*>(&bitmap);
    if (own && !own->Home() && !homed_ && x == 0 && y == 0 && own->Width() == width_ && own->Height() == height_) {
        own->SetHome(*this);
        homed_ = own;
    }
    TWlBuffer* painted = own && own->Home() == this ? own->InBuffer() : nullptr;
    TWlBuffer* buffer = painted && !painted->busy ? painted : FreeBuffer();
    // The buffers passed over note the change, to copy it when their turn comes. With no free
    // buffer this includes all of them.
    for (const auto& b : buffers_)
        if (b.get() != buffer) b->Miss(changedRows_);
    // Every buffer held: the picture goes with the next frame that finds one.
    if (!buffer) return;
    // Cleared once a buffer is found; after the return above it stays set for the next try.
    lostAll_ = false;
    if (buffer != painted) {
        // What changed now and what this buffer missed, from the picture,
        // which holds the latest of every pixel.
        buffer->Miss(changedRows_);
        Copy(*buffer, buffer->missed, x, y, bitmap, bitmap.ShownRows());
    }
    buffer->ClearMissed();
    Show(*buffer, damage);
}

}  // namespace forms::wayland
