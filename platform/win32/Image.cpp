// A first image: a static picture control showing the bitmap resource named
// in the description, its clicks raising OnClick.
#include "platform/win32/Image.h"

#include <stdexcept>

namespace vcl::win32 {

namespace {

class TStaticImage : public TWinImage {
public:
    TStaticImage(TComponentSite& site, const TComponentDesc& desc) : site_(site), name_(desc.name) {
        window_ = CreateWindowExA(0, "STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_BITMAP | SS_NOTIFY, desc.left,
                                  desc.top, desc.width, desc.height, site.Handle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        if (!window_) throw std::runtime_error("could not create the image " + desc.name);
        if (!desc.picture.empty()) {
            picture_ = static_cast<HBITMAP>(
                LoadImageA(GetModuleHandleA(nullptr), desc.picture.c_str(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
            if (picture_) SendMessageA(window_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_));
        }
    }
    ~TStaticImage() override {
        DestroyWindow(window_);
        if (picture_) DeleteObject(picture_);
    }

    int Left() const override { return Rect().left; }
    int Top() const override { return Rect().top; }
    int Width() const override { return Rect().right - Rect().left; }
    int Height() const override { return Rect().bottom - Rect().top; }

    HWND Handle() const override { return window_; }
    bool ParentMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
            TEventArgs args;
            site_.RaiseEvent(name_, TEvent::OnClick, args);
            result = 0;
            return true;
        }
        return false;
    }

private:
    RECT Rect() const {
        RECT r{};
        GetWindowRect(window_, &r);
        MapWindowPoints(nullptr, site_.Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    TComponentSite& site_;
    std::string name_;
    HWND window_ = nullptr;
    HBITMAP picture_ = nullptr;
};

}  // namespace

std::unique_ptr<TWinImage> NewImage(TComponentSite& site, const TComponentDesc& desc) {
    return std::make_unique<TStaticImage>(site, desc);
}

}  // namespace vcl::win32
