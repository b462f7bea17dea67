#include "platform/x11/Bitmap.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/ErrorPolicy.h"
#include "platform/x11/Connection.h"

namespace forms::x11 {

unsigned RgbOf(TColor color) {
    if (!(color & clSystemColor)) return color & 0xFFFFFF;
    switch (color & 0xFF) {
        case 5: return 0xFFFFFF;   // window background
        case 15: return 0xF0F0F0;  // button face: the usual light grey
        case 16: return 0xA0A0A0;  // button shadow
        default: return 0x000000;  // window text and the rest
    }
}

TX11Bitmap::TX11Bitmap(int width, int height)
    : width_(width), height_(height), stride_((static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3}) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a bitmap needs a positive width and height");
    pixels_.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height)]);
    if (!pixels_)
        throw EOutOfMemory("not enough memory for a " + std::to_string(width) + "x" + std::to_string(height) +
                           " picture");
}

std::uint8_t* TX11Bitmap::ScanLine(int row) {
    TakeBackShown();
    return pixels_.get() + row * stride_;
}

void TX11Bitmap::TakeBackShown() {
    if (!shownCurrent_) return;
    image_->Read(pixels_.get(), stride_);
    shownCurrent_ = false;
}

TPixelRows TX11Bitmap::ShownRows() {
    if (!image_) {
        const Connection& c = Connection::Get();
        MakeImage(c.display(), c.visual(), c.depth());
    }
    if (!image_->Layout().IsBgrx32()) return {};
    if (!shownCurrent_) {
        image_->Load(pixels_.get(), stride_);
        shownCurrent_ = true;
    }
    return {image_->Data(), image_->BytesPerLine()};
}

void TX11Bitmap::FillRect(int left, int top, int right, int bottom, TColor color) {
    const unsigned rgb = RgbOf(color);
    const std::uint8_t bgr[3] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb)};
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, width_), bottom = std::min(bottom, height_);
    for (int i = top; i < bottom; ++i) {
        std::uint8_t* p = ScanLine(i) + 3 * left;
        for (int j = left; j < right; ++j, p += 3) std::memcpy(p, bgr, 3);
    }
}

void TX11Bitmap::MakeImage(Display* display, Visual* visual, int depth) {
    TakeBackShown();
    image_.reset();
    image_ = std::make_unique<ServerImage>(display, visual, depth, Connection::Get().LayoutOf(visual, depth), width_,
                                           height_, true);
}

ServerImage& TX11Bitmap::ImageFor(Display* display, Visual* visual, int depth) {
    if (!image_ || image_->visual() != visual || image_->depth() != depth) MakeImage(display, visual, depth);
    if (!shownCurrent_) image_->Load(pixels_.get(), stride_);
    return *image_;
}

TX11Canvas::TX11Canvas(Display* display, Window window, Visual* visual, int depth)
    : display_(display), window_(window), visual_(visual), depth_(depth), gc_(XCreateGC(display, window, 0, nullptr)) {
    XSetGraphicsExposures(display_, gc_, False);  // no NoExpose event after every frame
}

TX11Canvas::~TX11Canvas() { XFreeGC(display_, gc_); }

// Nothing is ever filled on the window itself: every frame covers it.
void TX11Canvas::SetBrushColor(TColor) {}

void TX11Canvas::Draw(int x, int y, TBitmap& bitmap) {
    auto* own = dynamic_cast<TX11Bitmap*>(&bitmap);
    if (!own) {
        if (!foreign_ || foreign_->Width() != bitmap.Width() || foreign_->Height() != bitmap.Height())
            foreign_ = std::make_unique<TX11Bitmap>(bitmap.Width(), bitmap.Height());
        for (int i = 0; i < bitmap.Height(); ++i)
            std::memcpy(foreign_->ScanLine(i), bitmap.ScanLine(i), static_cast<std::size_t>(bitmap.Width()) * 3);
        own = foreign_.get();
    }
    own->ImageFor(display_, visual_, depth_).Put(window_, gc_, x, y);
    XSync(display_, False);
}

}  // namespace forms::x11
