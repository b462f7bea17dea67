#pragma once
// The escape map: MapWidth columns by MapHeight rows of escape values,
// indexed [column][row]. Stored row by row, because both the iteration and
// the palette pass walk along rows.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/EscapeValues.h"

namespace engine {

class TEscapeMap {
public:
    class Column {
    public:
        Column(std::uint8_t* top, std::ptrdiff_t stride) : top_(top), stride_(stride) {}
        std::uint8_t& operator[](int row) const { return top_[row * stride_]; }

    private:
        std::uint8_t* top_;
        std::ptrdiff_t stride_;
    };

    // Creates a map of width x height cells, all zero. Throws on a size of 0 or
    // below, and with a clear message when memory runs out.
    void Create(int width, int height);
    void Release();

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return cells_ == nullptr; }

    Column operator[](int column) const { return Column(cells_.get() + column, width_); }
    std::uint8_t* Row(int row) const { return cells_.get() + static_cast<std::ptrdiff_t>(row) * width_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<std::uint8_t[]> cells_;
};

}  // namespace engine
