#pragma once
// Fonts through fontconfig and Xft. A face that is not installed falls back
// to Arial, then to a face with the same metrics (Liberation Sans).
#include <X11/Xft/Xft.h>

#include <memory>
#include <string>

#include "platform/form.h"

namespace forms::x11 {

class TX11Font {
public:
    // `scale` multiplies the description's pixel height (display resolution).
    TX11Font(Display* display, int screen, const TFontDesc& desc, double scale);
    ~TX11Font();
    TX11Font(const TX11Font&) = delete;
    TX11Font& operator=(const TX11Font&) = delete;

    // The extent of the text drawn on one line: advance width and line height.
    int TextWidth(const std::string& utf8) const;
    int LineHeight() const { return font_->ascent + font_->descent; }
    int Ascent() const { return font_->ascent; }

    // Draws with the baseline at top + Ascent().
    void Draw(XftDraw* draw, const XftColor& color, int left, int top, const std::string& utf8) const;

private:
    Display* display_;
    XftFont* font_ = nullptr;
};

// The family list fontconfig is asked for, first choice first.
std::string FontPatternFamilies(const std::string& name);

}  // namespace forms::x11
