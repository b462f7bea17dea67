#pragma once
// Forms are laid out for a dialog text height of TFormDesc::textHeight pixels
// (13 at 96 pixels per inch). Where the dialog font comes out taller or
// shorter, the platform lays the form out again by the ratio of the two
// heights before the form's OnCreate runs: positions, sizes and fonts, and the
// pictures of images that size themselves to them.
#include <cstdint>

#include "platform/form.h"
#include "resources/Picture.h"

namespace forms {

// value * numerator / denominator, rounded to the nearest integer, halves away
// from zero; 64-bit in between so that no product overflows. denominator > 0.
inline int ScaleDesignValue(int value, int numerator, int denominator) {
    const std::int64_t product = static_cast<std::int64_t>(value) * numerator;
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t rounded = (2 * magnitude + denominator) / (2 * static_cast<std::int64_t>(denominator));
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

// The text height of the design a description was laid out from.
inline int DesignTextHeight(const TFormDesc& desc) {
    return desc.designTextHeight > 0 ? desc.designTextHeight : desc.textHeight;
}

// A length of the design (a picture's size, say) in a form laid out as
// `laidOut`: scaled by the same ratio as the rest of it.
inline int ScaleToLayout(const TFormDesc& laidOut, int designValue) {
    const int design = DesignTextHeight(laidOut);
    return design > 0 ? ScaleDesignValue(designValue, laidOut.textHeight, design) : designValue;
}

// The description laid out for a dialog text height of actualTextHeight. An
// unusable height (zero or less) or the design height itself leaves it as it
// is. The result records the new height, so scaling it again changes nothing.
inline TFormDesc ScaleFormDesc(const TFormDesc& desc, int actualTextHeight) {
    if (actualTextHeight <= 0 || desc.textHeight <= 0 || actualTextHeight == desc.textHeight) return desc;
    const int m = actualTextHeight, d = desc.textHeight;
    auto scale = [m, d](int v) { return ScaleDesignValue(v, m, d); };

    TFormDesc out = desc;
    out.clientWidth = scale(desc.clientWidth);
    out.clientHeight = scale(desc.clientHeight);
    out.font.height = scale(desc.font.height);
    for (auto& c : out.components) {
        c.left = scale(c.left);
        c.top = scale(c.top);
        c.width = scale(c.width);
        c.height = scale(c.height);
        // A component with the form's font follows the form's; its own font scales here.
        if (!c.parentFont) c.font.height = scale(c.font.height);
    }
    out.pixelsPerInch = ScaleDesignValue(desc.pixelsPerInch, m, d);
    out.textHeight = actualTextHeight;
    out.designTextHeight = DesignTextHeight(desc);
    return out;
}

// An image's picture in a form laid out at another text height than its
// design's: at `width` x `height`, each pixel the average of the part of the
// picture it covers. At a whole multiple of the picture's size every pixel is
// repeated exactly, at its own size it is unchanged; other sizes come out
// smooth. The same pixels on every backend.
resources::Picture ScalePicture(const resources::Picture& picture, int width, int height);

}  // namespace forms
