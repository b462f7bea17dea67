#include "saver/Frames.h"

#include <cstdio>
#include <cstdlib>

const engine::FrameChanges& RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    if (const forms::TPixelRows shown = picture.ShownRows())
        return animation.RenderFrame(engine::FramePicture::View(w, h, shown.top, shown.stride, engine::PixelFormat::Bgrx32),
                                     engine::Repaint::Changes);
    return animation.RenderFrame(engine::FramePicture::View(w, h, picture.ScanLine(0), picture.Stride()),
                                 engine::Repaint::Changes);
}

const std::vector<forms::TRect>* TChangedParts::From(const engine::FrameChanges& changes) {
    if (changes.Whole()) return nullptr;
    parts_.clear();
    for (const engine::TRect& r : changes.Rects()) parts_.push_back(forms::TRect{r.left, r.top, r.right, r.bottom});
    return &parts_;
}

void ShowFrame(forms::TCanvas& canvas, forms::TBitmap& picture, const std::vector<forms::TRect>* parts) {
    if (parts)
        canvas.DrawParts(0, 0, picture, *parts);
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
