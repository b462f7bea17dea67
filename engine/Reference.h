#pragma once
// The straightforward escape-time iteration in x87 extended arithmetic: the
// definition every faster path must agree with bit for bit.
#include <cstdint>

namespace engine {

struct JuliaParams {
    float re;
    float im;
};

// One step of the map from stored 32-bit values: each intermediate in 80-bit
// extended, each result rounded once to 32 bits.
inline void ReferenceStep(float x, float y, JuliaParams c, float& nx, float& ny) {
    const long double lx = x, ly = y;
    nx = static_cast<float>((lx * lx - ly * ly) + static_cast<long double>(c.re));
    ny = static_cast<float>((2.0L * lx) * ly + static_cast<long double>(c.im));
}

// The escape value of an orbit (see EscapeValues.h): kEscapeBase - k when it
// leaves the box at step k, 1 if it stays inside for every step. Needs the
// x87 unit at 64-bit precision.
std::uint8_t ReferenceEscapeValue(float x, float y, JuliaParams c);

// The start point of column j (or row i): j * step - 1.5, exact before it is
// rounded once to 32 bits.
inline float StartCoordinate(int index, float step) {
    return static_cast<float>(static_cast<long double>(index) * step - 1.5L);
}

// Reference escape values for columns [first, last) of computed row i.
void ReferenceRow(int row, int firstColumn, int lastColumn, float stepX, float stepY, JuliaParams c,
                  std::uint8_t* out);

}  // namespace engine
