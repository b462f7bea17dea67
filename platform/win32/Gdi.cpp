/*
 * Turns a font description into a GDI font, throwing where GDI would return null.
 */
#include "platform/win32/Gdi.h"

#include <stdexcept>

namespace forms::win32 {

HFONT CreateFontFromDesc(const TFontDesc& font) {
    // Width 0 lets GDI choose one to suit the height; a negative height measures the characters, a
    // positive one the cell.
    HFONT f = CreateFontA(font.height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          static_cast<BYTE>((font.fixedPitch ? FIXED_PITCH : DEFAULT_PITCH) | FF_DONTCARE),
                          font.name.c_str());
    if (!f) throw std::runtime_error("could not create the font " + font.name);
    return f;
}

}  // namespace forms::win32
