#include "engine/FrameChanges.h"

namespace engine {

namespace {

constexpr int kFirstBands = 64;

// Pixels that merging a and b (one above the other) would send needlessly.
long long MergeCost(const TRect& a, const TRect& b) { return Union(a, b).Area() - a.Area() - b.Area(); }

}  // namespace

void FrameChanges::Reset(int width, int height) {
    width_ = width;
    height_ = height;
    rows_.assign(static_cast<std::size_t>(height), RowChange{0, 0});
    bands_.clear();
    bands_.reserve(static_cast<std::size_t>(height));
    rects_.clear();
    rects_.reserve(static_cast<std::size_t>(height));
    SetWhole();
}

void FrameChanges::SetWhole() {
    whole_ = true;
    rects_.assign(1, TRect{0, 0, width_, height_});
}

void FrameChanges::Collect() {
    whole_ = false;
    // Rows into bands: a row joins the band above while that wastes no more
    // than one row's width (a short gap of still rows, a slightly wider
    // span), and always when it follows straight on a band of fewer than
    // 1/64 of the rows, so that the merging below has few bands to weigh.
    const int shortBand = (height_ + kFirstBands - 1) / kFirstBands;
    bands_.clear();
    for (int r = 0; r < height_; ++r) {
        const RowChange c = rows_[static_cast<std::size_t>(r)];
        if (c.first >= c.last) continue;
        const TRect row{c.first, r, c.last, r + 1};
        if (!bands_.empty() && ((bands_.back().bottom == r && r - bands_.back().top < shortBand) ||
                                MergeCost(bands_.back(), row) <= width_))
            bands_.back() = Union(bands_.back(), row);
        else
            bands_.push_back(row);
    }
    // Then the neighbours that waste least are merged until few are left.
    while (bands_.size() > static_cast<std::size_t>(kMaxRects)) {
        std::size_t best = 0;
        long long bestCost = -1;
        for (std::size_t i = 0; i + 1 < bands_.size(); ++i) {
            const long long cost = MergeCost(bands_[i], bands_[i + 1]);
            if (bestCost < 0 || cost < bestCost) best = i, bestCost = cost;
        }
        bands_[best] = Union(bands_[best], bands_[best + 1]);
        bands_.erase(bands_.begin() + static_cast<std::ptrdiff_t>(best) + 1);
    }
    rects_.assign(bands_.begin(), bands_.end());
}

long long FrameChanges::Area() const {
    long long area = 0;
    for (const TRect& r : rects_) area += r.Area();
    return area;
}

}  // namespace engine
