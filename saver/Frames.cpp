#include "saver/Frames.h"

#include <cstdio>
#include <cstdlib>

void RenderFrameInto(engine::Animation& animation, forms::TBitmap& picture) {
    const int w = picture.Width(), h = picture.Height();
    if (const forms::TPixelRows shown = picture.ShownRows()) {
        animation.RenderFrame(engine::FramePicture::View(w, h, shown.top, shown.stride, engine::PixelFormat::Bgrx32));
        return;
    }
    animation.RenderFrame(engine::FramePicture::View(w, h, picture.ScanLine(0), picture.Stride()));
}

bool WriteFrameCount(std::uint32_t frames) {
    const char* path = std::getenv(kFrameCountVariable);
    if (!path || !*path) return false;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    const bool ok = std::fprintf(f, "%lu\n", static_cast<unsigned long>(frames)) > 0;
    return std::fclose(f) == 0 && ok;
}
