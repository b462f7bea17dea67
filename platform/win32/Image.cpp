// An image: a picture from the program's bitmap resources, drawn at its own
// pixel size in a form at the design's resolution, and scaled as the form is
// laid out elsewhere (platform/DesignScaling.h); an image that sizes itself
// takes the picture's size.
#include "platform/win32/Components.h"

#include <algorithm>
#include <cstddef>

#include "platform/DesignScaling.h"
#include "platform/win32/ChildWindow.h"

namespace forms::win32 {

namespace {

// The picture's pixels, rows from the top, from a 24-bit DIB section.
resources::Picture PixelsOf(HBITMAP bitmap) {
    DIBSECTION section{};
    if (!GetObjectA(bitmap, sizeof section, &section) || section.dsBm.bmBitsPixel != 24 || !section.dsBm.bmBits)
        return {};
    const int width = section.dsBm.bmWidth, height = section.dsBm.bmHeight;
    resources::Picture picture(width, height);
    const bool bottomUp = section.dsBmih.biHeight > 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const BYTE*>(section.dsBm.bmBits) +
                          static_cast<std::ptrdiff_t>(bottomUp ? height - 1 - y : y) * section.dsBm.bmWidthBytes;
        std::copy(row, row + picture.RowBytes(), picture.Row(y));
    }
    return picture;
}

// A 24-bit DIB section holding `picture`, or null.
HBITMAP SectionOf(const resources::Picture& picture) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height;  // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP section = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!section) return nullptr;
    const std::size_t stride = (picture.RowBytes() + 3) & ~std::size_t{3};
    for (int y = 0; y < picture.height; ++y)
        std::copy(picture.Row(y), picture.Row(y) + picture.RowBytes(), static_cast<BYTE*>(bits) + y * stride);
    return section;
}

class TPictureImage : public TWinImage, private TChildWindow {
public:
    TPictureImage(TComponentSite& site, const TComponentDesc& desc)
        : TChildWindow(site, desc), left_(desc.left), top_(desc.top), width_(desc.width), height_(desc.height) {
        if (!desc.picture.empty())
            // A DIB section keeps the stored pixels exactly; a program without
            // the resource shows the form's colour instead.
            picture_ = static_cast<HBITMAP>(
                LoadImageA(GetModuleHandleA(nullptr), desc.picture.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
        BITMAP info{};
        if (picture_ && GetObjectA(picture_, sizeof info, &info)) {
            // Laid out with the form: the picture scales as the rest does.
            const TFormDesc& layout = site.FormDescription();
            pictureWidth_ = ScaleToLayout(layout, info.bmWidth);
            pictureHeight_ = ScaleToLayout(layout, info.bmHeight);
            if (pictureWidth_ != info.bmWidth || pictureHeight_ != info.bmHeight) {
                HBITMAP scaled = SectionOf(ScalePicture(PixelsOf(picture_), pictureWidth_, pictureHeight_));
                DeleteObject(picture_);
                picture_ = scaled;
            }
            if (desc.autoSize) width_ = pictureWidth_, height_ = pictureHeight_;
        }
        CreateChild(left_, top_, width_, height_, std::string());
    }
    ~TPictureImage() override {
        if (picture_) DeleteObject(picture_);
    }

    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    void Paint(HDC dc, const RECT& client) override {
        FillBackground(dc, client);
        if (!picture_) return;
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, picture_);
        BitBlt(dc, 0, 0, pictureWidth_, pictureHeight_, source, 0, 0, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
    }

    int left_, top_, width_, height_;
    HBITMAP picture_ = nullptr;
    int pictureWidth_ = 0, pictureHeight_ = 0;
};

}  // namespace

std::unique_ptr<TWinImage> NewImage(TComponentSite& site, const TComponentDesc& desc) {
    return std::make_unique<TPictureImage>(site, desc);
}

}  // namespace forms::win32
