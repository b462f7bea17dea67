// frame_match SCREENSHOT.ppm: tells which frame of the animation a screenshot
// shows, by rendering the frames at the screenshot's size and comparing every
// pixel. Exit code 0 and "frame N" when one frame equals it exactly, 1 and the
// closest frame when none does, 2 for an unreadable file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Animation.h"

namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

bool ReadPpm(const char* path, Picture& p) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    if (!(in >> magic >> p.width >> p.height >> maxValue) || magic != "P6" || maxValue != 255) return false;
    in.get();  // the single blank after the header
    p.rgb.resize(static_cast<std::size_t>(p.width) * p.height * 3);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(p.rgb.data()), static_cast<std::streamsize>(p.rgb.size())));
}

// Pixels of the frame that differ from the screenshot.
long Differences(const engine::FramePicture& frame, const Picture& shot) {
    long diff = 0;
    for (int r = 0; r < shot.height; ++r) {
        const std::uint8_t* bgr = frame.ScanLine(r);
        const std::uint8_t* rgb = shot.rgb.data() + static_cast<std::size_t>(r) * shot.width * 3;
        for (int j = 0; j < shot.width; ++j)
            if (bgr[3 * j] != rgb[3 * j + 2] || bgr[3 * j + 1] != rgb[3 * j + 1] || bgr[3 * j + 2] != rgb[3 * j]) ++diff;
    }
    return diff;
}

}  // namespace

int main(int argc, char** argv) {
    Picture shot;
    if (argc != 2 || !ReadPpm(argv[1], shot)) {
        std::fprintf(stderr, "usage: frame_match SCREENSHOT.ppm (binary PPM, 8 bits)\n");
        return 2;
    }
    engine::Animation animation;
    animation.InitAnimation(shot.width, shot.height);
    engine::FramePicture frame(shot.width, shot.height);
    long best = -1;
    int bestPhase = -1;
    for (int k = 0; k < engine::kPhaseCount; ++k) {
        animation.RenderFrame(frame);
        const long diff = Differences(frame, shot);
        if (diff == 0) {
            std::printf("frame %d\n", animation.FramePhase);
            return 0;
        }
        if (best < 0 || diff < best) best = diff, bestPhase = animation.FramePhase;
    }
    std::printf("no frame equals the screenshot; closest: frame %d with %ld differing pixels\n", bestPhase, best);
    return 1;
}
