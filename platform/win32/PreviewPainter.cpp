/*
 * Finds the picture in a module's bitmap resource and stretches it onto a drawing context.
 * LoadMiniPicture copies no pixels: its result points into the resource, so it holds only while
 * the module stays loaded, and nothing has to be freed.
 */
#include "platform/win32/PreviewPainter.h"

#include <stdexcept>

namespace forms::win32 {

PackedPicture LoadMiniPicture(HMODULE module) {
    HRSRC found = FindResourceW(module, L"MINIBMP", MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (data == nullptr || SizeofResource(module, found) < sizeof(BITMAPINFOHEADER))
        throw std::runtime_error("the picture MINIBMP is missing from the program's resources");

    PackedPicture picture;
    picture.info = static_cast<const BITMAPINFO*>(data);
    const BITMAPINFOHEADER& header = picture.info->bmiHeader;
    // Up to 8 bits per pixel, a zero biClrUsed means a full table: 8 bits give 256 entries of 4
    // bytes, so with a 40-byte header the pixels start at byte 1064.
    const DWORD colourTable = header.biBitCount <= 8 ? (header.biClrUsed ? header.biClrUsed : 1u << header.biBitCount)
                                                      : header.biClrUsed;
    picture.bits = static_cast<const BYTE*>(data) + header.biSize + colourTable * sizeof(RGBQUAD);
    picture.width = header.biWidth;
    // A negative height marks rows stored from the top; the header keeps the sign for
    // StretchDIBits.
    picture.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    return picture;
}

void StretchPicture(HDC dc, const TRect& rect, const PackedPicture& picture) {
    const bool paletteDisplay = GetDeviceCaps(dc, BITSPIXEL) * GetDeviceCaps(dc, PLANES) <= 8;
    if (paletteDisplay) {
        SetStretchBltMode(dc, HALFTONE);
        // HALFTONE needs the brush origin set after it, or the brush pattern can be misaligned.
        SetBrushOrgEx(dc, 0, 0, nullptr);
    } else {
        SetStretchBltMode(dc, COLORONCOLOR);
    }
    StretchDIBits(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, 0, 0, picture.width,
                  picture.height, picture.bits, picture.info, DIB_RGB_COLORS, SRCCOPY);
}

}  // namespace forms::win32
