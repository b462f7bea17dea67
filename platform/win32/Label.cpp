// A label: its caption in its own font and colour on the form's colour. A
// label that sizes itself measures its caption on one line with GDI when it
// is built and whenever the caption changes; only its size follows.
#include "platform/win32/Components.h"

#include "platform/LabelLayout.h"
#include "platform/win32/ChildWindow.h"
#include "platform/win32/Gdi.h"

namespace forms::win32 {

namespace {

class TGdiMeasurer : public TTextMeasurer {
public:
    TTextExtent TextExtent(const TFontDesc& font, const std::string& text) override {
        HDC dc = GetDC(nullptr);
        HFONT f = CreateFontFromDesc(font);
        HGDIOBJ old = SelectObject(dc, f);
        SIZE size{};
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        DeleteObject(f);
        ReleaseDC(nullptr, dc);
        return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
    }
};

class TAutoSizeLabel : public TWinLabel, private TChildWindow {
public:
    TAutoSizeLabel(TComponentSite& site, const TComponentDesc& desc)
        : TChildWindow(site, desc), layout_(desc, ComponentFont(site.FormDescription(), desc), measurer_),
          hfont_(CreateFontFromDesc(layout_.Font())) {
        CreateChild(layout_.Left(), layout_.Top(), layout_.Width(), layout_.Height(), layout_.Caption());
    }
    ~TAutoSizeLabel() override { DeleteObject(hfont_); }

    std::string Caption() const override { return layout_.Caption(); }
    void SetCaption(const std::string& caption) override {
        layout_.SetCaption(caption);
        SetWindowTextA(Window(), caption.c_str());  // what tools that read the window see
        Place(layout_.Left(), layout_.Top(), layout_.Width(), layout_.Height());
    }
    int Left() const override { return layout_.Left(); }
    void SetLeft(int left) override {
        layout_.SetLeft(left);
        Place(layout_.Left(), layout_.Top(), layout_.Width(), layout_.Height());
    }
    int Top() const override { return layout_.Top(); }
    int Width() const override { return layout_.Width(); }
    int Height() const override { return layout_.Height(); }

private:
    void Paint(HDC dc, const RECT& client) override {
        FillBackground(dc, client);
        HGDIOBJ old = SelectObject(dc, hfont_);
        SetTextColor(dc, ToColorRef(layout_.Font().color));
        SetBkMode(dc, TRANSPARENT);
        const std::string& text = layout_.Caption();
        TextOutA(dc, 0, 0, text.data(), static_cast<int>(text.size()));
        SelectObject(dc, old);
    }

    TGdiMeasurer measurer_;
    TLabelLayout layout_;
    HFONT hfont_;
};

}  // namespace

std::unique_ptr<TWinLabel> NewLabel(TComponentSite& site, const TComponentDesc& desc) {
    return std::make_unique<TAutoSizeLabel>(site, desc);
}

}  // namespace forms::win32
