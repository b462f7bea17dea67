#pragma once
// What a label is apart from its window: caption, font and bounds. A label
// that sizes itself takes the extent of its caption drawn on one line in its
// own font, when it is built and each time its caption changes; its left and
// top edges stay where they are. Every platform's label keeps one of these
// and measures through its own text services.
#include <string>

#include "platform/form.h"

namespace forms {

struct TTextExtent {
    int width = 0;
    int height = 0;
};

class TTextMeasurer {
public:
    virtual ~TTextMeasurer() = default;
    // The size of text on one line in the font (heights already in device pixels).
    virtual TTextExtent TextExtent(const TFontDesc& font, const std::string& text) = 0;
};

// The font a component draws with: its own, or the form's when it follows the form.
inline const TFontDesc& ComponentFont(const TFormDesc& form, const TComponentDesc& component) {
    return component.parentFont ? form.font : component.font;
}

class TLabelLayout {
public:
    TLabelLayout(const TComponentDesc& desc, const TFontDesc& font, TTextMeasurer& measurer)
        : measurer_(measurer), font_(font), caption_(desc.caption), autoSize_(desc.autoSize),
          left_(desc.left), top_(desc.top), width_(desc.width), height_(desc.height) {
        Fit();
    }

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) {
        caption_ = caption;
        Fit();
    }
    const TFontDesc& Font() const { return font_; }
    int Left() const { return left_; }
    void SetLeft(int left) { left_ = left; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Fit() {
        if (!autoSize_) return;
        const TTextExtent extent = measurer_.TextExtent(font_, caption_);
        width_ = extent.width;
        height_ = extent.height;
    }

    TTextMeasurer& measurer_;
    TFontDesc font_;
    std::string caption_;
    bool autoSize_;
    int left_, top_, width_, height_;
};

}  // namespace forms
