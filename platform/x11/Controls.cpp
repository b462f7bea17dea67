/*
 * Draws check boxes and push buttons straight into the form's window. The base constructor sets up
 * the text colour and the input-only child window that receives the clicks. A change such as
 * SetChecked just marks the control's area through Invalidate; the pixels follow later, when the
 * form answers the exposure by calling Paint with the focus and press state it keeps. Both Paint
 * methods work from the back forwards, background, edges, then text and focus dots, because each
 * layer draws over the one before.
 */
#include "platform/x11/Controls.h"

#include <algorithm>

#include "platform/DesignScaling.h"
#include "platform/LabelLayout.h"
#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"
#include "platform/x11/Form.h"

namespace forms::x11 {

namespace {

// The three-dimensional edges of the dialog controls.
constexpr unsigned kHighlight = 0xFFFFFF;
// A grey has three equal bytes, so these constants read the same in the 0x00BBGGRR order that
// PixelOf expects.
constexpr unsigned kShadow = 0xA0A0A0;
constexpr unsigned kDarkShadow = 0x696969;
constexpr unsigned kBlack = 0x000000;

}  // namespace

// The form's window, hand cursor and scaled description must exist by now: the font comes from
// that description, and InputWindow creates a child of that window.
TX11Control::TX11Control(TX11Form& form, const TComponentDesc& desc)
    : form_(form), name_(desc.name), font_(ComponentFont(form.Description(), desc)), left_(desc.left),
      top_(desc.top), width_(desc.width), height_(desc.height) {
    Connection& c = Connection::Get();
    const unsigned rgb = RgbOf(font_.color);
    // Red is the low byte. Multiplying by 257 spreads 8 bits over the 16 that XRender wants: 0xFF
    // becomes 0xFFFF and 0x80 becomes 0x8080.
    const XRenderColor rc{static_cast<unsigned short>((rgb & 0xFF) * 257),
                          static_cast<unsigned short>(((rgb >> 8) & 0xFF) * 257),
                          static_cast<unsigned short>(((rgb >> 16) & 0xFF) * 257), 0xFFFF};
    XftColorAllocValue(c.display(), c.visual(), c.colormap(), &rc, &textColor_);
    input_ = form_.InputWindow(desc, left_, top_, width_, height_);
}

TX11Control::~TX11Control() {
    Connection& c = Connection::Get();
    XftColorFree(c.display(), c.visual(), c.colormap(), &textColor_);
}

void TX11Control::Invalidate() { form_.Invalidate(left_, top_, width_, height_); }

void TX11Control::Fill(GC gc, unsigned rgb, int x, int y, int w, int h) {
    // Xlib takes unsigned sizes, so a negative one from a caller's subtraction would turn into a
    // huge rectangle.
    if (w <= 0 || h <= 0) return;
    // The foreground stays changed afterwards; the form's Paint puts its background colour back
    // once the controls are drawn.
    XSetForeground(form_.display(), gc, Connection::Get().PixelOf(rgb));
    XFillRectangle(form_.display(), form_.window(), gc, x, y, static_cast<unsigned>(w), static_cast<unsigned>(h));
}

// The top and left lines stop one pixel short, so the top right and bottom left corners belong to
// `bottomRight`. With w = 13 the top line covers offsets 0 to 11 and the right edge takes 12.
void TX11Control::Frame(GC gc, int x, int y, int w, int h, unsigned topLeft, unsigned bottomRight) {
    Fill(gc, topLeft, x, y, w - 1, 1);
    Fill(gc, topLeft, x, y, 1, h - 1);
    Fill(gc, bottomRight, x, y + h - 1, w, 1);
    Fill(gc, bottomRight, x + w - 1, y, 1, h);
}

// Every other pixel in the text colour, as the system draws the focus.
void TX11Control::FocusRect(GC gc, int x, int y, int w, int h) {
    XSetForeground(form_.display(), gc, Connection::Get().PixelOf(kBlack));
    for (int i = 0; i < w; i += 2) {
        XDrawPoint(form_.display(), form_.window(), gc, x + i, y);
        XDrawPoint(form_.display(), form_.window(), gc, x + i, y + h - 1);
    }
    for (int j = 0; j < h; j += 2) {
        XDrawPoint(form_.display(), form_.window(), gc, x, y + j);
        XDrawPoint(form_.display(), form_.window(), gc, x + w - 1, y + j);
    }
}

void TX11Control::Text(XftDraw* draw, int x, int y, const std::string& text) {
    form_.FontFor(font_).Draw(draw, textColor_, x, y, text);
}

int TX11Control::TextWidth(const std::string& text) { return form_.FontFor(font_).TextWidth(text); }
int TX11Control::LineHeight() { return form_.FontFor(font_).LineHeight(); }

// ------------------------------------------------------------ check box

TX11CheckBox::TX11CheckBox(TX11Form& form, const TComponentDesc& desc)
    : TX11Control(form, desc), caption_(desc.caption), checked_(desc.checked) {}

// Setting the present value again causes no repaint. OnClick is not raised here; the form does
// that after Clicked.
void TX11CheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Invalidate();
}

// The box is as tall as a line of dialog text (13 pixels in the design), a
// sunken white square; the tick and the gap to the caption follow its size.
void TX11CheckBox::Paint(XftDraw* draw, GC gc, const TState& state) {
    // At least 8 pixels, so that two frames still leave a white field of 4 by 4 inside.
    const int side = std::max(form_.Description().textHeight, 8);
    const auto at = [side](int design) { return ScaleDesignValue(design, side, 13); };
    const int x = left_, y = top_ + (height_ - side) / 2;
    Fill(gc, RgbOf(form_.Description().color), left_, top_, width_, height_);
    // Dark edges at the top left make the box look sunken. For a side of 13 the frames take
    // offsets 0 and 12, then 1 and 11, and the white field is the 9 by 9 between them.
    Frame(gc, x, y, side, side, kShadow, kHighlight);
    Frame(gc, x + 1, y + 1, side - 2, side - 2, kDarkShadow, RgbOf(clBtnFace));
    Fill(gc, 0xFFFFFF, x + 2, y + 2, side - 4, side - 4);
    if (checked_) {
        // The tick of the design's 13-pixel box, three pixels thick.
        XPoint tick[] = {{3, 5}, {5, 7}, {10, 2}, {10, 5}, {5, 10}, {3, 8}};
        for (XPoint& p : tick) p.x = static_cast<short>(x + at(p.x)), p.y = static_cast<short>(y + at(p.y));
        XSetForeground(form_.display(), gc, Connection::Get().PixelOf(kBlack));
        // The tick bends inwards at its corner, so the server must not be told that the polygon is
        // convex.
        XFillPolygon(form_.display(), form_.window(), gc, tick, 6, Nonconvex, CoordModeOrigin);
    }
    const int textLeft = x + side + at(4), textTop = top_ + (height_ - LineHeight()) / 2;
    Text(draw, textLeft, textTop, caption_);
    if (state.focused) FocusRect(gc, textLeft - 1, textTop, TextWidth(caption_) + 2, LineHeight());
}

// ---------------------------------------------------------------- button

TX11Button::TX11Button(TX11Form& form, const TComponentDesc& desc) : TX11Control(form, desc), caption_(desc.caption) {}

void TX11Button::Paint(XftDraw* draw, GC gc, const TState& state) {
    int x = left_, y = top_, w = width_, h = height_;
    Fill(gc, RgbOf(clBtnFace), x, y, w, h);
    if (state.isDefault || state.pressed) {
        Frame(gc, x, y, w, h, kBlack, kBlack);
        // The black frame uses up one pixel on each side: a button of 75 by 25 goes on as 73 by
        // 23, and the edges below are drawn inside it.
        ++x, ++y, w -= 2, h -= 2;
    }
    if (state.pressed) {
        Frame(gc, x, y, w, h, kShadow, kShadow);
    } else {
        Frame(gc, x, y, w, h, kHighlight, kDarkShadow);
        Frame(gc, x + 1, y + 1, w - 2, h - 2, RgbOf(clBtnFace), kShadow);
    }
    // Moving the caption one pixel right and down makes the face seem to sink under the press.
    const int shift = state.pressed ? 1 : 0;
    Text(draw, left_ + (width_ - TextWidth(caption_)) / 2 + shift, top_ + (height_ - LineHeight()) / 2 + shift,
         caption_);
    if (state.focused) FocusRect(gc, left_ + 4, top_ + 4, width_ - 8, height_ - 8);
}

}  // namespace forms::x11
