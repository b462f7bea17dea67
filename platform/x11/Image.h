#pragma once
// An image on X11: the embedded picture drawn into the form's window, with
// an input-only child window of its own for its cursor and clicks.
#include <X11/Xlib.h>

#include <memory>

#include "platform/form.h"
#include "platform/x11/ServerImage.h"

namespace forms::x11 {

class TX11Form;

class TX11Image final : public TImage {
public:
    TX11Image(TX11Form& form, const TComponentDesc& desc);
    ~TX11Image() override;

    int Left() const override { return left_; }
    int Top() const override { return top_; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }

    Window input() const { return input_; }
    void Paint(Window window, GC gc);

private:
    TX11Form& form_;
    int left_, top_, width_, height_;
    std::unique_ptr<ServerImage> picture_;
    Window input_ = 0;
};

}  // namespace forms::x11
