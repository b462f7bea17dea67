#pragma once
// What a frame changed in its picture: a few rectangles that together hold
// every pixel whose escape value differs from the frame before, so that a
// screen showing that frame needs only those parts sent again.
#include <vector>

#include "engine/Kernels.h"
#include "base/Rect.h"

namespace engine {

using base::TRect;

class FrameChanges {
public:
    // At most this many rectangles: each costs the screen a request.
    static constexpr int kMaxRects = 6;

    // Room for a picture of width x height; allocates, so it is called when
    // the animation is set up, never for a frame.
    void Reset(int width, int height);

    // The whole picture changed (first frame, new size, a full repaint).
    void SetWhole();
    // One entry per row, filled by the palette pass.
    RowChange* Rows() { return rows_.data(); }
    const RowChange* Rows() const { return rows_.data(); }
    // Turns the rows into at most kMaxRects rectangles, merging the nearest.
    void Collect();

    bool Whole() const { return whole_; }
    // The changed area; the whole picture when Whole().
    const std::vector<TRect>& Rects() const { return rects_; }
    // Pixels inside Rects().
    long long Area() const;

private:
    int width_ = 0, height_ = 0;
    bool whole_ = true;
    std::vector<RowChange> rows_;
    std::vector<TRect> bands_;  // working list of Collect
    std::vector<TRect> rects_;
};

}  // namespace engine
