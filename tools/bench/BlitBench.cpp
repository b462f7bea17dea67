// Prints what showing one frame costs on X11 besides computing it: the
// conversion of the engine's 24-bit picture into the server's 32-bit pixels,
// and the whole blit (conversion, put, wait for the server) through shared
// memory and through a plain XPutImage, when a display is at hand. Then a
// whole frame once c has gone round (the escape map from the frame cache):
// painted in 24 bits and converted, beside painted straight into the shared
// image in the server's 32 bits, and beside painted over the frame before
// with only the changed parts put, in time and in processor time.
//
//   veltrane-x11-bench [WIDTH HEIGHT [FRAMES]]     (default 1920 1080 200)
#include <X11/Xlib.h>

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/Animation.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"
#include "platform/x11/PixelLayout.h"
#include "platform/x11/ServerImage.h"

namespace {

using Clock = std::chrono::steady_clock;

template <typename F>
double MillisecondsEach(int frames, F&& f) {
    f();  // warm up
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) f();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

// Processor time of the whole process (every engine thread), in ms.
double ProcessorMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A frame of the animation shown the two ways, alternating in rounds so that
// both meet the same load; prints ms and processor ms a frame of each.
void CompareWholeFrames(Display* d, Window w, GC gc, int width, int height, int frames) {
    forms::x11::Connection& c = forms::x11::Connection::Get();
    // One picture for each way, so neither pays for carrying the other's back.
    forms::x11::TX11Bitmap picture24(width, height), picture32(width, height);
    engine::Animation animation;
    animation.InitAnimation(width, height);
    auto show = [&](forms::x11::TX11Bitmap& picture) {
        picture.ImageFor(d, c.visual(), c.depth()).Put(w, gc, 0, 0);
        XSync(d, False);
    };
    auto converted = [&] {
        animation.RenderFrame(engine::FramePicture::View(width, height, picture24.ScanLine(0), picture24.Stride()));
        show(picture24);
    };
    auto direct = [&] {
        const forms::TPixelRows rows = picture32.ShownRows();
        animation.RenderFrame(
            engine::FramePicture::View(width, height, rows.top, rows.stride, engine::PixelFormat::Bgrx32));
        show(picture32);
    };
    // Painted over the frame before, only the changed parts put.
    forms::x11::TX11Bitmap pictureParts(width, height);
    forms::x11::TX11Canvas canvas(d, w, c.visual(), c.depth());
    engine::Animation partsAnimation;
    partsAnimation.InitAnimation(width, height);
    long long partsArea = 0;
    auto changed = [&] {
        const forms::TPixelRows rows = pictureParts.ShownRows();
        const engine::FrameChanges& changes = partsAnimation.RenderFrame(
            engine::FramePicture::View(width, height, rows.top, rows.stride, engine::PixelFormat::Bgrx32),
            engine::Repaint::Changes);
        partsArea += changes.Area();
        if (changes.Whole()) {
            canvas.Draw(0, 0, pictureParts);
            return;
        }
        canvas.DrawParts(0, 0, pictureParts, changes.Rects(), nullptr);
    };
    if (!picture32.ShownRows()) {
        std::printf("the server's pixels are not 32-bit blue, green, red: no direct paint\n");
        return;
    }
    for (int i = 0; i < 160; ++i) converted(), changed();  // every map of the loop in the cache
    partsArea = 0;
    struct Figures {
        double wall = 0, cpu = 0;
        int frames = 0;
    } before, after, partly;
    auto run = [&](auto& way, Figures& f, int count) {
        const double cpu = ProcessorMilliseconds();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < count; ++i) way();
        f.wall += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        f.cpu += ProcessorMilliseconds() - cpu;
        f.frames += count;
    };
    const int rounds = 5, each = frames / rounds > 0 ? frames / rounds : 1;
    for (int round = 0; round < rounds; ++round) {
        run(converted, before, each);
        run(direct, after, each);
        run(changed, partly, each);
    }
    std::printf("whole frame from the cache, 24-bit paint + convert + XShmPutImage: %.2f ms, %.2f processor ms\n",
                before.wall / before.frames, before.cpu / before.frames);
    std::printf("whole frame from the cache, 32-bit paint into the image + XShmPutImage: %.2f ms, %.2f processor ms\n",
                after.wall / after.frames, after.cpu / after.frames);
    std::printf("changes only, 32-bit paint into the image + XShmPutImage of the changed parts (%.1f %% of the "
                "pixels): %.2f ms, %.2f processor ms\n",
                100.0 * static_cast<double>(partsArea) / partly.frames / width / height, partly.wall / partly.frames,
                partly.cpu / partly.frames);
}

}  // namespace

int main(int argc, char** argv) {
    const int width = argc > 2 ? std::atoi(argv[1]) : 1920;
    const int height = argc > 2 ? std::atoi(argv[2]) : 1080;
    const int frames = argc > 3 ? std::atoi(argv[3]) : 200;
    forms::x11::TX11Bitmap bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x) bitmap.ScanLine(y)[x] = static_cast<std::uint8_t>(x * 7 + y);

    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 4 * height);
    const double convert = MillisecondsEach(frames, [&] {
        forms::x11::ConvertBgrRows(bitmap.ScanLine(0), bitmap.Stride(), out.data(), width * 4, width, height,
                                 forms::x11::PixelLayout{});
    });
    std::printf("%dx%d, %d frames\n", width, height, frames);
    std::printf("convert 24-bit BGR to 32-bit pixels: %.2f ms a frame\n", convert);

    if (!XDisplayName(nullptr) || !*XDisplayName(nullptr)) {
        std::printf("no DISPLAY: blit not measured\n");
        return 0;
    }
    forms::x11::Connection& c = forms::x11::Connection::Get();
    Display* d = c.display();
    Window w = XCreateSimpleWindow(d, c.root(), 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                   0, 0);
    XMapWindow(d, w);
    XSync(d, False);
    GC gc = XCreateGC(d, w, 0, nullptr);
    for (bool shm : {true, false}) {
        forms::x11::ServerImage image(d, c.visual(), c.depth(), c.LayoutOf(c.visual(), c.depth()), width, height, shm);
        const double blit = MillisecondsEach(frames, [&] {
            image.Load(bitmap.ScanLine(0), bitmap.Stride());
            image.Put(w, gc, 0, 0);
            XSync(d, False);
        });
        std::printf("blit (convert, %s, wait for the server): %.2f ms a frame\n",
                    image.SharedMemory() ? "XShmPutImage" : "XPutImage", blit);
    }
    CompareWholeFrames(d, w, gc, width, height, frames);
    XFreeGC(d, gc);
    XDestroyWindow(d, w);
    XSync(d, False);
    return 0;
}
