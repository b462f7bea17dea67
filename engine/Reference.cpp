/*
 * Iterates the start points of a row span one by one, each until its orbit leaves the box or the
 * steps run out.
 */
#include "engine/Reference.h"

#include <cmath>

#include "engine/EscapeValues.h"

namespace engine {

std::uint8_t ReferenceEscapeValue(float x, float y, JuliaParams c) {
    for (int k = 1; k <= kMaxIterations; ++k) {
        float nx, ny;
        ReferenceStep(x, y, c, nx, ny);
        x = nx;
        y = ny;
        if (static_cast<long double>(std::fabs(x)) > kBox || static_cast<long double>(std::fabs(y)) > kBox)
            return static_cast<std::uint8_t>(kEscapeBase - k);
    }
    return 1;
}

// out begins at firstColumn, not at column 0: with columns [8, 12), column 8 goes to out[0] and
// column 11 to out[3].
void ReferenceRow(int row, int firstColumn, int lastColumn, float stepX, float stepY, JuliaParams c,
                  std::uint8_t* out) {
    const float y = StartCoordinate(row, stepY);
    for (int j = firstColumn; j < lastColumn; ++j)
        out[j - firstColumn] = ReferenceEscapeValue(StartCoordinate(j, stepX), y, c);
}

}  // namespace engine
