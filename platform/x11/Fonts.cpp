/*
 * Opens a font through fontconfig's matching and measures and draws UTF-8 text with it. The
 * constructor turns the description into a pattern and either ends with an open font or throws, so
 * the other methods use font_ without a check.
 */
#include "platform/x11/Fonts.h"

#include <cmath>
#include <stdexcept>

namespace forms::x11 {

// "Tahoma" gives "Tahoma,Arial,Liberation Sans"; "Arial" or an empty name gives "Arial,Liberation
// Sans".
std::string FontPatternFamilies(const std::string& name) {
    std::string families = name;
    for (const char* fallback : {"Arial", "Liberation Sans"})
        if (name != fallback) families += std::string(families.empty() ? "" : ",") + fallback;
    return families;
}

TX11Font::TX11Font(Display* display, int screen, const TFontDesc& desc, double scale) : display_(display) {
    FcPattern* pattern = FcPatternCreate();
    std::string families = FontPatternFamilies(desc.name);
    std::size_t start = 0;
    // Each family is added as a value of its own, in order of preference; fontconfig would take
    // the whole list as one odd name.
    while (start <= families.size()) {
        const std::size_t comma = families.find(',', start);
        const std::string family = families.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    // A negative height is the character height without the internal
    // leading: the em size fontconfig means by pixel size.
    const double pixels = std::abs(desc.height) * scale;
    // A height of zero asks for 13 pixels times the scale.
    FcPatternAddDouble(pattern, FC_PIXEL_SIZE, pixels > 0 ? pixels : 13 * scale);
    FcPatternAddInteger(pattern, FC_WEIGHT, desc.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    XftResult result;
    FcPattern* match = XftFontMatch(display_, screen, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) font_ = XftFontOpenPattern(display_, match);  // takes the pattern
    if (!font_) {
        // The pattern passes to the font only when opening succeeds; after a failure it is still
        // ours to free.
        if (match) FcPatternDestroy(match);
        throw std::runtime_error("no font for '" + desc.name + "'");
    }
}

TX11Font::~TX11Font() { XftFontClose(display_, font_); }

int TX11Font::TextWidth(const std::string& utf8) const {
    XGlyphInfo extents{};
    XftTextExtentsUtf8(display_, font_, reinterpret_cast<const FcChar8*>(utf8.data()), static_cast<int>(utf8.size()),
                       &extents);
    // The advance rather than the inked width, so spaces at the end count.
    return extents.xOff;
}

void TX11Font::Draw(XftDraw* draw, const XftColor& color, int left, int top, const std::string& utf8) const {
    XftDrawStringUtf8(draw, &color, font_, left, top + font_->ascent, reinterpret_cast<const FcChar8*>(utf8.data()),
                      static_cast<int>(utf8.size()));
}

}  // namespace forms::x11
