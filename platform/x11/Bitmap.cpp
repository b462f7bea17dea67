#include "platform/x11/Bitmap.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

#include "platform/ErrorPolicy.h"
#include "platform/x11/Connection.h"

namespace forms::x11 {

namespace {

// The 24-bit rows' memory; when it cannot be had, the message names the picture.
std::uint8_t* NewRows(std::size_t bytes, int width, int height) {
    auto* rows = new (std::nothrow) std::uint8_t[bytes];
    if (!rows)
        throw EOutOfMemory("not enough memory for a " + std::to_string(width) + "x" + std::to_string(height) +
                           " picture");
    return rows;
}

}  // namespace

TX11Bitmap::TX11Bitmap(int width, int height)
    : TPicture(width, height), pixels_(NewRows(static_cast<std::size_t>(Stride()) * height, width, height)) {}

TPixelRows TX11Bitmap::ShownMemory() {
    if (!image_) {
        const Connection& c = Connection::Get();
        MakeImage(c.display(), c.visual(), c.depth());
    }
    if (!image_->Layout().IsBgrx32()) return {};
    return {image_->Data(), image_->BytesPerLine()};
}

TColor TX11Bitmap::SolidColor(TColor color) const { return RgbOf(color); }

void TX11Bitmap::MakeImage(Display* display, Visual* visual, int depth) {
    TakeBackShown();
    image_.reset();
    image_ = std::make_unique<ServerImage>(display, visual, depth, Connection::Get().LayoutOf(visual, depth), Width(),
                                           Height(), true);
}

ServerImage& TX11Bitmap::ImageFor(Display* display, Visual* visual, int depth) {
    if (!image_ || image_->visual() != visual || image_->depth() != depth) MakeImage(display, visual, depth);
    if (!InShownMemory()) image_->Load(Rows(), Stride());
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
    auto* picture = dynamic_cast<TX11Bitmap*>(&bitmap);
    if (!picture) throw std::invalid_argument("the canvas draws only pictures made by this platform");
    picture->ImageFor(display_, visual_, depth_).Put(window_, gc_, x, y);
    XSync(display_, False);
    lost_ = TRect{};
}

void TX11Canvas::Lost(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (lost_.right <= lost_.left) {
        lost_ = TRect{x, y, x + width, y + height};
        return;
    }
    lost_ = TRect{std::min(lost_.left, x), std::min(lost_.top, y), std::max(lost_.right, x + width),
                  std::max(lost_.bottom, y + height)};
}

// The server copies whole parts; the rows' finer spans are of no use here.
void TX11Canvas::DrawParts(int x, int y, TBitmap& bitmap, const std::vector<TRect>& parts, const TRowSpan*) {
    auto* picture = dynamic_cast<TX11Bitmap*>(&bitmap);
    if (!picture) throw std::invalid_argument("the canvas draws only pictures made by this platform");
    // All of it lost (a new window, one uncovered wholly): one put of the whole.
    if (lost_.left <= x && lost_.top <= y && lost_.right >= x + picture->Width() &&
        lost_.bottom >= y + picture->Height())
        return Draw(x, y, bitmap);
    ServerImage& image = picture->ImageFor(display_, visual_, depth_);
    // From shared memory the server copies whole rows of the image as one
    // block, and a narrower part pixel row by pixel row at about twice the
    // cost a byte: there the parts go as whole rows.
    const bool wholeRows = image.SharedMemory();
    for (const TRect& p : parts) {
        const int left = wholeRows ? 0 : p.left, right = wholeRows ? bitmap.Width() : p.right;
        image.PutPart(window_, gc_, left, p.top, right, p.bottom, x + left, y + p.top);
    }
    if (lost_.right > lost_.left)  // in the bitmap's coordinates; PutPart clips
        image.PutPart(window_, gc_, lost_.left - x, lost_.top - y, lost_.right - x, lost_.bottom - y, lost_.left,
                      lost_.top);
    XSync(display_, False);
    lost_ = TRect{};
}

}  // namespace forms::x11
