// The preview's own drawing code (Win32PreviewHost with MINIBMP from this
// program's resources) against host windows of the test's own: our child
// sits at (0, 0) with the host's client size, and every pixel it shows is the
// picture's pixel chosen by the nearest-pixel rule for the preview rectangle;
// at 152 x 112 the picture is unscaled; beyond the client area it is cut off.
// Needs a display (run in Xvfb by tests/e2e/preview).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/PreviewGeometry.h"
#include "preview/win32/Win32PreviewHost.h"
#include "resources/EmbeddedPicture.h"

using preview::TRect;

namespace {

void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// A plain top-level window of the given outer size.
class TestWindow {
public:
    TestWindow(DWORD style, int width, int height) {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"PreviewPaintTestHost";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(0, wc.lpszClassName, L"preview paint test", style, 30, 40, width, height, nullptr,
                                  nullptr, wc.hInstance, nullptr);
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
        PumpMessages();
    }
    ~TestWindow() {
        DestroyWindow(window_);
        PumpMessages();
    }
    HWND get() const { return window_; }

private:
    HWND window_ = nullptr;
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<DWORD> xrgb;  // top row first
    DWORD at(int x, int y) const { return xrgb[y * width + x]; }
};

// What the window shows, read back through a 32-bit DIB section.
Pixels ReadBack(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    Pixels p;
    p.width = client.right;
    p.height = client.bottom;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = p.width;
    bi.bmiHeader.biHeight = -p.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP section = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, section);
    BitBlt(memory, 0, 0, p.width, p.height, screen, 0, 0, SRCCOPY);
    GdiFlush();
    p.xrgb.assign(static_cast<DWORD*>(bits), static_cast<DWORD*>(bits) + p.width * p.height);
    SelectObject(memory, old);
    DeleteObject(section);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return p;
}

DWORD PicturePixel(int x, int y) {
    const std::uint8_t* px = resources::MiniPicture().Pixel(x, y);
    return static_cast<DWORD>(px[2]) << 16 | static_cast<DWORD>(px[1]) << 8 | px[0];
}

// Destination pixel d of n shows source pixel floor((d + 1/2) * m / n) of m:
// the one under its centre.
int Nearest(int d, int n, int m) { return static_cast<int>(((2LL * d + 1) * m) / (2LL * n)); }

struct PaintCase {
    const char* name;
    DWORD style;
    int width, height;  // outer size of the host window
};

class PreviewPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PreviewPaint, ChildShowsThePictureStretchedByTheNearestPixelRule) {
    const PaintCase& c = GetParam();
    TestWindow host(c.style, c.width, c.height);
    preview::win32::Win32PreviewHost preview(host.get(),
                                             preview::win32::LoadMiniPicture(GetModuleHandleW(nullptr)));
    const preview::TPreviewGeometry geometry = preview::PreviewGeometryOf(preview.WindowRect());
    ASSERT_EQ(geometry.PreviewWidth, c.width + 1);
    ASSERT_EQ(geometry.PreviewHeight, c.height + 1);
    ASSERT_TRUE(preview.CreateChild());
    preview.Draw(geometry.PreviewRect);
    PumpMessages();

    // The child covers the host's client area from its top-left corner.
    RECT hostClient{}, childRect{};
    GetClientRect(host.get(), &hostClient);
    GetWindowRect(preview.Child(), &childRect);
    MapWindowPoints(nullptr, host.get(), reinterpret_cast<POINT*>(&childRect), 2);
    EXPECT_EQ(childRect.left, 0);
    EXPECT_EQ(childRect.top, 0);
    EXPECT_EQ(childRect.right, hostClient.right);
    EXPECT_EQ(childRect.bottom, hostClient.bottom);

    // The stretch fills the window rectangle's size; the child shows the part
    // that fits in the client area.
    const int fillW = geometry.PreviewRect.right - geometry.PreviewRect.left;
    const int fillH = geometry.PreviewRect.bottom - geometry.PreviewRect.top;
    const Pixels shown = ReadBack(preview.Child());
    ASSERT_EQ(shown.width, hostClient.right);
    ASSERT_EQ(shown.height, hostClient.bottom);
    ASSERT_LE(shown.width, fillW);
    ASSERT_LE(shown.height, fillH);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const DWORD want = PicturePixel(Nearest(x, fillW, 152), Nearest(y, fillH, 112));
            const DWORD got = shown.at(x, y) & 0xFFFFFF;
            if (got != want && ++wrong <= 5)
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << got << " instead of " << want;
        }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, PreviewPaint,
    ::testing::Values(PaintCase{"Unscaled", WS_POPUP, 152, 112}, PaintCase{"Enlarged", WS_POPUP, 200, 150},
                      PaintCase{"Doubled", WS_POPUP, 304, 224}, PaintCase{"Reduced", WS_POPUP, 100, 75},
                      PaintCase{"FramedHostCutsOffTheRest", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, 200, 150}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

TEST(PreviewPaintSource, UnscaledPictureEqualsTheEmbeddedPixels) {
    // The same check without any arithmetic: 152 x 112 shows MINIBMP as it is.
    TestWindow host(WS_POPUP, 152, 112);
    preview::win32::Win32PreviewHost preview(host.get(),
                                             preview::win32::LoadMiniPicture(GetModuleHandleW(nullptr)));
    ASSERT_TRUE(preview.CreateChild());
    preview.Draw(TRect{0, 0, 152, 112});
    const Pixels shown = ReadBack(preview.Child());
    ASSERT_EQ(shown.width, 152);
    ASSERT_EQ(shown.height, 112);
    const resources::Picture& picture = resources::MiniPicture();
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < 152; ++x) {
            const std::uint8_t* px = picture.Pixel(x, y);
            const DWORD got = shown.at(x, y);
            ASSERT_EQ(got & 0xFF, px[0]) << x << "," << y;
            ASSERT_EQ(got >> 8 & 0xFF, px[1]) << x << "," << y;
            ASSERT_EQ(got >> 16 & 0xFF, px[2]) << x << "," << y;
        }
}

TEST(PreviewPaintSource, HostEndingThePreviewByDestroyingOurChild) {
    TestWindow host(WS_POPUP, 160, 120);
    preview::win32::Win32PreviewHost preview(host.get(),
                                             preview::win32::LoadMiniPicture(GetModuleHandleW(nullptr)));
    ASSERT_TRUE(preview.CreateChild());
    EXPECT_TRUE(preview.ChildAlive());
    PostMessageW(preview.Child(), WM_CLOSE, 0, 0);
    const ULONGLONG start = GetTickCount64();
    preview.Wait(1000);  // returns early once the child is gone
    EXPECT_FALSE(preview.ChildAlive());
    EXPECT_LT(GetTickCount64() - start, 500u);
}

}  // namespace
