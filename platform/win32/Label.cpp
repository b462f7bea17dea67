// A first label: a static text control in the label's font and colour at its
// described place and size, its clicks raising OnClick.
#include "platform/win32/Label.h"

#include <stdexcept>

#include "platform/win32/Colors.h"
#include "platform/win32/Fonts.h"

namespace vcl::win32 {

namespace {

class TStaticLabel : public TWinLabel {
public:
    TStaticLabel(TComponentSite& site, const TComponentDesc& desc)
        : site_(site), desc_(desc), font_(desc.parentFont ? site.FormDescription().font : desc.font) {
        window_ = CreateWindowExA(0, "STATIC", desc.caption.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOTIFY,
                                  desc.left, desc.top, desc.width, desc.height, site.Handle(), nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
        if (!window_) throw std::runtime_error("could not create the label " + desc.name);
        hfont_ = CreateFontFromDesc(font_);
        SendMessageA(window_, WM_SETFONT, reinterpret_cast<WPARAM>(hfont_), FALSE);
    }
    ~TStaticLabel() override {
        DestroyWindow(window_);
        DeleteObject(hfont_);
    }

    std::string Caption() const override { return caption_; }
    void SetCaption(const std::string& caption) override {
        caption_ = caption;
        SetWindowTextA(window_, caption.c_str());
    }
    int Left() const override { return Rect().left; }
    void SetLeft(int left) override {
        SetWindowPos(window_, nullptr, left, Top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    int Top() const override { return Rect().top; }
    int Width() const override { return Rect().right - Rect().left; }
    int Height() const override { return Rect().bottom - Rect().top; }

    HWND Handle() const override { return window_; }
    bool ParentMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message == WM_CTLCOLORSTATIC) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, ToColorRef(font_.color));
            SetBkMode(dc, TRANSPARENT);
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
            return true;
        }
        if (message == WM_COMMAND && HIWORD(wParam) == STN_CLICKED) {
            TEventArgs args;
            site_.RaiseEvent(desc_.name, TEvent::OnClick, args);
            result = 0;
            return true;
        }
        return false;
    }

private:
    // The label's rectangle in its form's client coordinates.
    RECT Rect() const {
        RECT r{};
        GetWindowRect(window_, &r);
        MapWindowPoints(nullptr, site_.Handle(), reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    TComponentSite& site_;
    TComponentDesc desc_;
    TFontDesc font_;
    std::string caption_ = desc_.caption;
    HWND window_ = nullptr;
    HFONT hfont_ = nullptr;
};

}  // namespace

std::unique_ptr<TWinLabel> NewLabel(TComponentSite& site, const TComponentDesc& desc) {
    return std::make_unique<TStaticLabel>(site, desc);
}

}  // namespace vcl::win32
