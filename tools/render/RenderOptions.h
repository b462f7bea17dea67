#pragma once
// The command line of veltrane-render, parsed into plain values. Kept apart
// from the program so that every accepted and rejected form can be tested.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/OutputPattern.h"
#include "tools/render/UsageError.h"

namespace render {

constexpr int kMaxSide = 20000;
constexpr std::int64_t kMaxFrame = 2147483647;  // frame numbers fit the engine's 32-bit counters
constexpr int kMaxThreads = 1024;

struct FrameSize {
    int width = 0;
    int height = 0;
};

// Frames first..last inclusive; frame K is the picture after K steps of a
// fresh animation, so numbering starts at 1.
struct FrameRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t Count() const { return last - first + 1; }
};

struct RenderOptions {
    bool help = false;
    FrameSize size;
    FrameRange frames;
    bool bench = false;
    bool hasOutput = false;
    OutputPattern output;
    std::string engine;  // empty: the engine's own choice
    int threads = -1;    // -1: the engine's own choice; 0: one per processor
    bool hasCache = false;       // false: the engine's own budget (VELTRANE_CACHE, else on)
    std::size_t cacheBudget = 0;  // bytes of packed escape maps; 0: no cache
};

// "WxH", each side 1..20000, digits only.
FrameSize ParseFrameSize(const std::string& text);
// "A-B" with 1 <= A <= B, or a single "K".
FrameRange ParseFrameRange(const std::string& text);
// 0..1024.
int ParseThreadCount(const std::string& text);
// "on" (the default budget), "off" or a number of bytes with K, M or G.
std::size_t ParseCacheBudget(const std::string& text);

// The arguments after the program name. Options take their value as the next
// argument or after '=' ("--size 640x480", "--size=640x480"); a repeated
// option keeps its last value; --help anywhere asks for the help text only.
// Throws UsageError.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

}  // namespace render
