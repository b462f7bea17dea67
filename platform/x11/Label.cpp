/*
 * Keeps a label's layout, its input window and the form's picture of it in step. Both setters
 * change the layout first and then go through Moved, which shifts the input window and invalidates
 * the affected areas; the drawing itself waits for Paint.
 */
#include "platform/x11/Label.h"

#include <algorithm>

#include "platform/x11/Connection.h"
#include "platform/x11/Form.h"

namespace forms::x11 {

namespace {

XRenderColor RenderColorOf(TColor color) {
    const unsigned rgb = RgbOf(color);
    // Red is the low byte. Multiplying by 257 spreads 8 bits over 16 exactly: 0xFF becomes 0xFFFF
    // and 0x80 becomes 0x8080.
    return {static_cast<unsigned short>((rgb & 0xFF) * 257), static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257),
            static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257), 0xFFFF};
}

}  // namespace

TX11Label::TX11Label(TX11Form& form, const TComponentDesc& desc, const TFontDesc& font)
    : form_(form), layout_(desc, font, form.Measurer()) {
    const XRenderColor rc = RenderColorOf(font.color);
    Connection& c = Connection::Get();
    XftColorAllocValue(c.display(), c.visual(), c.colormap(), &rc, &color_);
    input_ = form_.InputWindow(desc, Left(), Top(), Width(), Height());
}

TX11Label::~TX11Label() {
    Connection& c = Connection::Get();
    XftColorFree(c.display(), c.visual(), c.colormap(), &color_);
}

void TX11Label::SetCaption(const std::string& caption) {
    // Read before the layout changes, since a new caption may move or resize the label and the old
    // box must still be erased.
    const int left = Left(), width = Width(), height = Height();
    layout_.SetCaption(caption);
    Moved(left, width, height);
}

void TX11Label::SetLeft(int left) {
    const int oldLeft = Left();
    layout_.SetLeft(left);
    Moved(oldLeft, Width(), Height());
}

void TX11Label::Moved(int oldLeft, int oldWidth, int oldHeight) {
    // X refuses a window of zero width or height, so an empty label keeps a 1 by 1 input window.
    XMoveResizeWindow(form_.display(), input_, Left(), Top(), static_cast<unsigned>(std::max(Width(), 1)),
                      static_cast<unsigned>(std::max(Height(), 1)));
    form_.Invalidate(oldLeft, Top(), oldWidth, oldHeight);
    form_.Invalidate(Left(), Top(), Width(), Height());
}

// An opaque label: its box in the form's colour, then the caption.
void TX11Label::Paint(XftDraw* draw, GC gc) {
    // A negative size would turn into a huge one in the unsigned casts below.
    if (Width() <= 0 || Height() <= 0) return;
    XFillRectangle(form_.display(), form_.window(), gc, Left(), Top(), static_cast<unsigned>(Width()),
                   static_cast<unsigned>(Height()));
    form_.FontFor(layout_.Font()).Draw(draw, color_, Left(), Top(), Caption());
}

}  // namespace forms::x11
