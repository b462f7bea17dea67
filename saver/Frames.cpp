/*
 * Carries a frame from the animation to the canvas. RenderFrameInto paints it and returns what
 * changed, TChangedParts::From turns that into rectangles and row spans or null, and ShowFrame
 * draws those parts or, for null, the whole picture. Two environment variables alter the
 * repainting and the rectangles for measurements.
 */
#include "saver/Frames.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Whether a measuring aid (see Frames.h) is asked for: its variable set to 1.
bool Asked(const char* variable) {
    // Only the exact text "1" counts; "10" or "true" leave the aid off.
    const char* value = std::getenv(variable);
    return value && value[0] == '1' && value[1] == 0;
}

engine::Repaint RepaintAsked() {
    // Read once, at the first frame; changing the variable later has no effect in this process.
    static const bool whole = Asked(kMeasureWholeVariable);
    return whole ? engine::Repaint::Whole : engine::Repaint::Changes;
}

}  // namespace

const engine::FrameChanges& RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    if (const forms::TPixelRows shown = picture.ShownRows())
        return animation.RenderFrame(engine::FramePicture::View(w, h, shown.top, shown.stride, engine::PixelFormat::Bgrx32),
                                     RepaintAsked());
    return animation.RenderFrame(engine::FramePicture::View(w, h, picture.ScanLine(0), picture.Stride()),
                                 RepaintAsked());
}

const TChangedParts* TChangedParts::From(const engine::FrameChanges& changes) {
    if (changes.Whole()) return nullptr;
    // Only a pointer to the row spans is kept, whereas the rectangles are copied below, so the
    // spans must still exist when ShowFrame uses them.
    rows_ = changes.Rows();
    const std::vector<forms::TRect>& rects = changes.Rects();
    static const bool bounds = Asked(kMeasureBoundsVariable);
    // The test for empty guards front(), which needs at least one rectangle.
    if (bounds && !rects.empty()) {
        forms::TRect around = rects.front();
        for (const forms::TRect& r : rects) around = Union(around, r);
        parts_.assign(1, around);
    } else {
        // assign reuses the storage parts_ already has, so it allocates only when a frame has more
        // rectangles than fit.
        parts_.assign(rects.begin(), rects.end());
    }
    return this;
}

void ShowFrame(forms::TCanvas& canvas, forms::TBitmap& picture, const TChangedParts* changes) {
    if (changes)
        canvas.DrawParts(0, 0, picture, changes->Rects(), changes->Rows());
    else
        canvas.Draw(0, 0, picture);
}

bool WriteFrameCount(std::uint32_t frames) {
    const char* path = std::getenv(kFrameCountVariable);
    if (!path || !*path) return false;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    const bool ok = std::fprintf(f, "%lu\n", static_cast<unsigned long>(frames)) > 0;
    return std::fclose(f) == 0 && ok;
}
