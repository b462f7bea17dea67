#pragma once
// Check boxes and push buttons on X11, drawn into the form's window in the
// look of the Windows dialog controls (raised buttons, a sunken white box
// with a tick), each with an input-only child window for its clicks. The
// form keeps which control has the keyboard focus and which is pressed.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/form.h"

namespace forms::x11 {

class TX11Form;

class TX11Control {
public:
    TX11Control(TX11Form& form, const TComponentDesc& desc);
    virtual ~TX11Control();
    TX11Control(const TX11Control&) = delete;
    TX11Control& operator=(const TX11Control&) = delete;

    const std::string& Name() const { return name_; }
    Window input() const { return input_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // How the form shows it now.
    struct TState {
        bool focused = false;  // the dotted focus rectangle
        bool pressed = false;  // a left press on it awaits its release
        bool isDefault = false;  // the button Enter clicks: a black frame
    };
    virtual void Paint(XftDraw* draw, GC gc, const TState& state) = 0;
    // What a click does before OnClick runs: a check box changes its tick.
    virtual void Clicked() {}
    void Invalidate();

protected:
    void Fill(GC gc, unsigned rgb, int x, int y, int w, int h);
    // A frame one pixel wide: `topLeft` on the top and left edges, `bottomRight` on the others.
    void Frame(GC gc, int x, int y, int w, int h, unsigned topLeft, unsigned bottomRight);
    void FocusRect(GC gc, int x, int y, int w, int h);
    void Text(XftDraw* draw, int x, int y, const std::string& text);
    int TextWidth(const std::string& text);
    int LineHeight();

    TX11Form& form_;
    std::string name_;
    TFontDesc font_;
    int left_, top_, width_, height_;

private:
    Window input_ = 0;
    XftColor textColor_{};
};

class TX11CheckBox final : public TX11Control, public TCheckBox {
public:
    TX11CheckBox(TX11Form& form, const TComponentDesc& desc);
    std::string Caption() const override { return caption_; }
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked) override;
    void Paint(XftDraw* draw, GC gc, const TState& state) override;
    void Clicked() override { SetChecked(!checked_); }

private:
    std::string caption_;
    bool checked_;
};

class TX11Button final : public TX11Control {
public:
    TX11Button(TX11Form& form, const TComponentDesc& desc);
    void Paint(XftDraw* draw, GC gc, const TState& state) override;

private:
    std::string caption_;
};

}  // namespace forms::x11
