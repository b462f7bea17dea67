// An image: a picture from the program's bitmap resources, drawn unchanged
// at its own pixel size; an image that sizes itself takes the picture's size.
#include "platform/win32/Components.h"

#include "platform/win32/ChildWindow.h"

namespace forms::win32 {

namespace {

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
            pictureWidth_ = info.bmWidth;
            pictureHeight_ = info.bmHeight;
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
