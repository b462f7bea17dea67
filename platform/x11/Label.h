#pragma once
// A label on X11: its caption drawn into the form's window, with an
// input-only child window of its own for its cursor and clicks.
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>

#include <string>

#include "platform/LabelLayout.h"
#include "platform/form.h"

namespace forms::x11 {

class TX11Form;

class TX11Label final : public TLabel {
public:
    TX11Label(TX11Form& form, const TComponentDesc& desc, const TFontDesc& font);
    ~TX11Label() override;

    std::string Caption() const override { return layout_.Caption(); }
    void SetCaption(const std::string& caption) override;
    int Left() const override { return layout_.Left(); }
    void SetLeft(int left) override;
    int Top() const override { return layout_.Top(); }
    int Width() const override { return layout_.Width(); }
    int Height() const override { return layout_.Height(); }

    Window input() const { return input_; }
    void Paint(XftDraw* draw, GC gc);

private:
    void Moved(int oldLeft, int oldWidth, int oldHeight);

    TX11Form& form_;
    TLabelLayout layout_;
    Window input_ = 0;
    XftColor color_{};
};

}  // namespace forms::x11
