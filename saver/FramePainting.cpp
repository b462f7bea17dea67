/*
 * Has the animation paint into the rows the bitmap is shown from if ShownRows() offers them, else
 * into its scan lines.
 */
#include "saver/FramePainting.h"

void RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    if (const forms::TPixelRows shown = picture.ShownRows()) {
        animation.RenderFrame(engine::FramePicture::View(w, h, shown.top, shown.stride, engine::PixelFormat::Bgrx32));
        return;
    }
    animation.RenderFrame(engine::FramePicture::View(w, h, picture.ScanLine(0), picture.Stride()));
}
