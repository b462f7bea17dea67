#pragma once
// The one rectangle of the program: what a frame changed, the parts a canvas
// puts, a monitor, the preview's window. Kept below every other folder, with
// nothing but the language, so that the engine, the preview and the platform
// share it.

namespace base {

// Pixels [left, right) x [top, bottom): right and bottom are exclusive, as in
// a window rectangle.
struct TRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // A rectangle given by its corner and its size.
    static constexpr TRect FromSize(int left, int top, int width, int height) {
        return {left, top, left + width, top + height};
    }

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    long long Area() const { return static_cast<long long>(Width()) * Height(); }
    // Nothing inside: no width or no height.
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    // `o` lies wholly inside.
    constexpr bool Contains(const TRect& o) const {
        return o.left >= left && o.top >= top && o.right <= right && o.bottom <= bottom;
    }

    // The smallest rectangle holding both.
    friend constexpr TRect Union(const TRect& a, const TRect& b) {
        return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
    }

    friend constexpr bool operator==(const TRect& a, const TRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend constexpr bool operator!=(const TRect& a, const TRect& b) { return !(a == b); }
};

// Columns [first, last) of one row of a picture: what changed there. Empty
// when first >= last.
struct TRowSpan {
    int first;
    int last;
};

}  // namespace base
