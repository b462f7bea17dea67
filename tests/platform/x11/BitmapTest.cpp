// The X11 picture against a real server (the script bitmap.sh runs it in
// Xvfb at several depths, with and without MIT-SHM): the 24-bit rows and the
// server image's 32-bit rows hold one picture, and drawing shows whichever
// holds it, also when the window's visual is not the one the image was made
// for.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <memory>

#include "platform/x11/Bitmap.h"
#include "platform/x11/Connection.h"

namespace {

using forms::x11::Connection;
using forms::x11::TX11Bitmap;
using forms::x11::TX11Canvas;

constexpr int kWidth = 7, kHeight = 5;  // rows of 21 bytes: padded to 24

struct Rgb {
    std::uint8_t r, g, b;
};

// A mapped window of the picture's size with the given visual, and a canvas
// on it; the pixels it shows are read back from the server.
class TestWindow {
public:
    TestWindow(Visual* visual, int depth, int left = 0) : display_(Connection::Get().display()), visual_(visual), depth_(depth) {
        XSetWindowAttributes attrs{};
        attrs.colormap = XCreateColormap(display_, Connection::Get().root(), visual, AllocNone);
        attrs.border_pixel = 0;
        attrs.background_pixel = 0;
        attrs.override_redirect = True;
        window_ = XCreateWindow(display_, Connection::Get().root(), left, 0, kWidth, kHeight, 0, depth, InputOutput,
                                visual, CWColormap | CWBorderPixel | CWBackPixel | CWOverrideRedirect, &attrs);
        colormap_ = attrs.colormap;
        XMapWindow(display_, window_);
        XSync(display_, False);
        canvas_ = std::make_unique<TX11Canvas>(display_, window_, visual, depth);
    }
    ~TestWindow() {
        canvas_.reset();
        XDestroyWindow(display_, window_);
        XFreeColormap(display_, colormap_);
        XSync(display_, False);
    }
    TX11Canvas& Canvas() { return *canvas_; }
    // What the server holds at (x, y), as the pixel value of its layout.
    unsigned long PixelAt(int x, int y) {
        XImage* image = XGetImage(display_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long v = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return v;
    }
    unsigned long Expected(Rgb c) const {
        return forms::x11::PixelValue(Connection::Get().LayoutOf(visual_, depth_), c.r, c.g, c.b);
    }

private:
    Display* display_;
    Visual* visual_;
    int depth_;
    Window window_;
    Colormap colormap_;
    std::unique_ptr<TX11Canvas> canvas_;
};

void Put24(TX11Bitmap& b, int x, int y, Rgb c) {
    std::uint8_t* p = b.ScanLine(y) + 3 * x;
    p[0] = c.b, p[1] = c.g, p[2] = c.r;
}

void Put32(const forms::TPixelRows& rows, int x, int y, Rgb c) {
    std::uint8_t* p = rows.top + y * rows.stride + 4 * x;
    p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = 0;
}

bool ServerKeeps32BitPixels() {
    const Connection& c = Connection::Get();
    return c.LayoutOf(c.visual(), c.depth()).IsBgrx32();
}

TEST(X11Bitmap, ScanLinesAndShownRowsHoldOnePicture) {
    const Connection& c = Connection::Get();
    TestWindow window(c.visual(), c.depth());
    TX11Bitmap b(kWidth, kHeight);
    b.FillRect(0, 0, kWidth, kHeight, forms::clBlack);
    Put24(b, 6, 4, {0x11, 0x22, 0x33});
    const forms::TPixelRows shown = b.ShownRows();
    if (!ServerKeeps32BitPixels()) {
        EXPECT_FALSE(shown) << "only 32-bit blue, green, red pixels are offered";
        window.Canvas().Draw(0, 0, b);
        EXPECT_EQ(window.PixelAt(6, 4), window.Expected({0x11, 0x22, 0x33}));
        return;
    }
    ASSERT_TRUE(shown);
    ASSERT_GE(shown.stride, 4 * kWidth);
    const std::uint8_t* carried = shown.top + 4 * shown.stride + 4 * 6;
    EXPECT_EQ(carried[0], 0x33);
    EXPECT_EQ(carried[2], 0x11);

    // Painted in 32 bits: drawn as it is, and carried back by ScanLine.
    Put32(shown, 0, 0, {0x40, 0x50, 0x60});
    Put32(shown, 6, 0, {0x70, 0x80, 0x90});
    window.Canvas().Draw(0, 0, b);
    EXPECT_EQ(window.PixelAt(0, 0), window.Expected({0x40, 0x50, 0x60}));
    EXPECT_EQ(window.PixelAt(6, 0), window.Expected({0x70, 0x80, 0x90}));
    EXPECT_EQ(window.PixelAt(6, 4), window.Expected({0x11, 0x22, 0x33}));
    const std::uint8_t* row = b.ScanLine(0);
    EXPECT_EQ(row[0], 0x60);
    EXPECT_EQ(row[18], 0x90);
    EXPECT_EQ(row[20], 0x70);

    // Painted in 24 bits again: drawn from there, and the next ShownRows
    // starts from it.
    Put24(b, 3, 2, {0xA0, 0xB0, 0xC0});
    window.Canvas().Draw(0, 0, b);
    EXPECT_EQ(window.PixelAt(3, 2), window.Expected({0xA0, 0xB0, 0xC0}));
    EXPECT_EQ(window.PixelAt(0, 0), window.Expected({0x40, 0x50, 0x60}));
    const forms::TPixelRows again = b.ShownRows();
    EXPECT_EQ(again.top[2 * again.stride + 4 * 3], 0xC0);
    b.FillRect(0, 0, 1, 1, 0x000000FF);  // red
    window.Canvas().Draw(0, 0, b);
    EXPECT_EQ(window.PixelAt(0, 0), window.Expected({0xFF, 0, 0}));
    EXPECT_EQ(window.PixelAt(3, 2), window.Expected({0xA0, 0xB0, 0xC0}));
}

// A daemon's window may have a visual other than the connection's: the image
// is made anew for it, and the picture painted in the old one goes along.
TEST(X11Bitmap, APictureInTheImageSurvivesAnotherVisual) {
    const Connection& c = Connection::Get();
    XVisualInfo want{};
    want.screen = DefaultScreen(c.display());
    want.depth = 32;
    want.c_class = TrueColor;
    int count = 0;
    XVisualInfo* found =
        XGetVisualInfo(c.display(), VisualScreenMask | VisualDepthMask | VisualClassMask, &want, &count);
    if (!found || count == 0 || !ServerKeeps32BitPixels()) {
        if (found) XFree(found);
        GTEST_SKIP() << "no 32-bit visual beside the default one";
    }
    Visual* other = found[0].visual;
    XFree(found);
    TestWindow usual(c.visual(), c.depth()), unusual(other, 32, 2 * kWidth);
    TX11Bitmap b(kWidth, kHeight);
    b.FillRect(0, 0, kWidth, kHeight, forms::clBlack);
    Put32(b.ShownRows(), 5, 3, {0x12, 0x34, 0x56});
    unusual.Canvas().Draw(0, 0, b);
    EXPECT_EQ(unusual.PixelAt(5, 3) & 0xFFFFFF, unusual.Expected({0x12, 0x34, 0x56}) & 0xFFFFFF);
    usual.Canvas().Draw(0, 0, b);
    EXPECT_EQ(usual.PixelAt(5, 3), usual.Expected({0x12, 0x34, 0x56}));
    EXPECT_EQ(b.ScanLine(3)[15], 0x56);
}

}  // namespace
