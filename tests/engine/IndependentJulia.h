#pragma once
// A second, deliberately plain implementation of the frame computation, kept
// apart from the engine so the tests compare two independent readings of the
// same rules. Column-major like the map's [column][row] indexing.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace independent {

inline std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

struct Param {
    float re, im;
};

inline Param ParamOfPhase(int phase) {
    volatile long double angle = phase * 3.14159265L;
    angle = angle / 40;
    volatile float re = std::sin((long double)angle) * 0.008L + -0.195L;
    volatile float im = std::cos((long double)angle) * 0.01L + 0.66L;
    return {re, im};
}

// Needs the x87 unit at 64-bit precision (the tests set it).
inline int Escape(float x, float y, Param c) {
    for (int k = 1; k <= 145; k++) {
        long double xx = (long double)x * x, yy = (long double)y * y;
        float nx = (float)((xx - yy) + c.re);
        float ny = (float)(((long double)2.0 * x) * y + c.im);
        x = nx;
        y = ny;
        if (std::fabs((long double)x) > 1.4L || std::fabs((long double)y) > 1.4L) return 146 - k;
    }
    return 1;
}

// map[column][row] after a frame of the given phase.
inline std::vector<std::vector<std::uint8_t>> Map(int w, int h, int phase) {
    std::vector<std::vector<std::uint8_t>> map(w, std::vector<std::uint8_t>(h, 0));
    Param c = ParamOfPhase(phase);
    float sx = (float)(3.0L / w), sy = (float)(3.0L / h);
    for (int i = 0; i <= (h - 1) / 2; i++)
        for (int j = 0; j < w; j++) {
            float x = (float)((long double)j * sx - 1.5L);
            float y = (float)((long double)i * sy - 1.5L);
            int v = Escape(x, y, c);
            map[j][i] = (std::uint8_t)v;
            map[w - 1 - j][h - 1 - i] = (std::uint8_t)v;
        }
    return map;
}

// The frame's bytes in blue, green, red order, rows top first, unpadded.
inline std::vector<std::uint8_t> Picture(int w, int h, int phase) {
    auto map = Map(w, h, phase);
    std::vector<std::uint8_t> px;
    px.reserve((size_t)w * h * 3);
    for (int r = 0; r < h; r++)
        for (int j = 0; j < w; j++) {
            int v = map[j][r];
            px.push_back((std::uint8_t)(200 - v));
            px.push_back((std::uint8_t)(160 - v));
            px.push_back((std::uint8_t)(160 - v));
        }
    return px;
}

}  // namespace independent
