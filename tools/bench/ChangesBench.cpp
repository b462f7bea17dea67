// How much of each frame changes, and what painting only the changes saves:
// over one loop of the animation (160 frames, after two loops that fill the
// frame cache with the maps and the steps between them), at 1920x1080 and 3840x2160 or the sizes given:
//   changed  pixels whose escape value differs from the frame before;
//   painted  pixels within the rows' changed spans (the palette pass writes
//            no others);
//   put      pixels within the reported rectangles (what a screen is sent);
//            "as rows": within the rows they span, as X11 puts them from
//            shared memory;
//   rects    rectangles per frame;
//   cache    maps and steps between maps the frame cache holds, and its use;
// and the processor time of a frame painted whole and painted as changes
// (the median over the loop), the two alternating frame by frame on two
// animations, so that a busy machine weighs on both alike.
//
//   veltrane-changes-bench [WIDTHxHEIGHT ...]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "engine/Animation.h"

namespace {

double ProcessCpuMs() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec * 1e-6;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Measure(int w, int h) {
    engine::Animation whole, changes;
    whole.InitAnimation(w, h);
    changes.InitAnimation(w, h);
    engine::FramePicture wholePicture(w, h, engine::PixelFormat::Bgrx32);
    engine::FramePicture changesPicture(w, h, engine::PixelFormat::Bgrx32);
    for (int k = 0; k < 2 * engine::kPhaseCount; ++k) {
        whole.RenderFrame(wholePicture);
        changes.RenderFrame(changesPicture, engine::Repaint::Changes);
    }
    const std::size_t cells = static_cast<std::size_t>(w) * h;
    std::vector<std::uint8_t> before(cells);
    long long changed = 0, painted = 0, put = 0, rows = 0, rects = 0;
    std::vector<double> wholeMs, changesMs;
    for (int k = 0; k < engine::kPhaseCount; ++k) {
        std::memcpy(before.data(), changes.EscapeMap.Row(0), cells);
        double start = ProcessCpuMs();
        whole.RenderFrame(wholePicture);
        wholeMs.push_back(ProcessCpuMs() - start);
        start = ProcessCpuMs();
        const engine::FrameChanges& c = changes.RenderFrame(changesPicture, engine::Repaint::Changes);
        changesMs.push_back(ProcessCpuMs() - start);
        const std::uint8_t* now = changes.EscapeMap.Row(0);
        for (std::size_t i = 0; i < cells; ++i) changed += now[i] != before[i];
        for (int r = 0; r < h; ++r)
            if (c.Rows()[r].last > c.Rows()[r].first) painted += c.Rows()[r].last - c.Rows()[r].first;
        put += c.Area();
        for (const auto& r : c.Rects()) rows += static_cast<long long>(r.bottom - r.top) * w;
        rects += static_cast<long long>(c.Rects().size());
    }
    const double total = static_cast<double>(cells) * engine::kPhaseCount;
    std::printf("%dx%d: changed %.1f %%, painted %.1f %%, put %.1f %% (%.2f MB a frame as 32-bit pixels; as rows %.1f %%), "
                "%.1f rects a frame; processor ms a frame: whole %.2f, changes %.2f\n",
                w, h, 100.0 * changed / total, 100.0 * painted / total, 100.0 * put / total,
                4.0 * put / engine::kPhaseCount / 1e6, 100.0 * rows / total, static_cast<double>(rects) / engine::kPhaseCount,
                Median(wholeMs), Median(changesMs));
    std::printf("%dx%d: cache %d maps, %d steps, %.1f of %.1f MB%s\n", w, h, changes.Cache.Entries(),
                changes.Cache.Steps(), changes.Cache.Used() / 1048576.0, changes.Cache.Budget() / 1048576.0,
                changes.Cache.Full() ? ", full" : changes.Cache.StepsFull() ? ", no room for more steps" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        Measure(1920, 1080);
        Measure(3840, 2160);
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "veltrane-changes-bench: a size is WIDTHxHEIGHT, not %s\n", argv[i]);
            return 2;
        }
        Measure(w, h);
    }
    return 0;
}
