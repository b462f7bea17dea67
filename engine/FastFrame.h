#pragma once
// A frame on a vector path: the iteration shared out row by row among the
// worker pool, then the mirror and palette passes in bands of rows.
#include <vector>

#include "engine/EscapeMap.h"
#include "engine/FramePicture.h"
#include "engine/Kernels.h"
#include "engine/Reference.h"

namespace engine {

// Whether the vector paths handle a map of this size (cells are addressed
// with 31 bits); larger maps take the reference path.
bool FastPathFits(int width, int height);

// The steps of a frame, in the order they run:
//   Iterate: the computed upper half of the map (rows 0 .. (height - 1) / 2,
//            the middle row of an odd height from column width / 2);
//   Mirror:  the rest of the map from the computed half, which must be in
//            place (iterated in the same call, or restored from elsewhere);
//   Paint:   the picture from the whole map.
enum class FrameStep : unsigned { Iterate = 1u, Mirror = 2u, Paint = 4u };

constexpr FrameStep operator|(FrameStep a, FrameStep b) {
    return static_cast<FrameStep>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(FrameStep steps, FrameStep step) {
    return (static_cast<unsigned>(steps) & static_cast<unsigned>(step)) != 0;
}

// Start coordinates of the columns and computed rows, kept while the size and
// steps stay the same (they never change while the saver runs), so that a
// frame allocates nothing.
class StartCoordinates {
public:
    void Update(int width, int computedRows, float stepX, float stepY);
    const double* ColumnX() const { return columnX_.data(); }
    const double* RowY() const { return rowY_.data(); }

private:
    std::vector<double> columnX_, rowY_;
    int width_ = 0, rows_ = 0;
    float stepX_ = 0, stepY_ = 0;
};

// What a frame works on.
struct FastFrameParams {
    int width, height;
    TEscapeMap* map;  // width x height
    JuliaParams c;
    float stepX, stepY;
    StartCoordinates* coordinates;  // may be null without Iterate
    const FramePicture* picture;    // width x height; may be null without Paint
    // The map the picture shows, to paint only what differs from it, with
    // the changed span of each row (height entries); null: paint everything.
    const TEscapeMap* previous = nullptr;
    RowChange* changes = nullptr;
};

void FastFrame(const KernelSet& kernels, const FastFrameParams& params, FrameStep steps);

}  // namespace engine
