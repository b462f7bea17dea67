// The preview's own drawing code (Win32PreviewHost with MINIBMP from this
// program's resources) against host windows of the test's own: our child
// sits at (0, 0) with the host's client size, and every pixel it shows is the
// picture's pixel chosen by the stretch rule (whole pixels, each under the
// destination pixel that shows it) for the preview rectangle; at 152 x 112
// the picture is unscaled; beyond the client area it is cut off.
// Needs a display (run in Xvfb by tests/e2e/preview).
#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "base/RowLayout.h"
#include "preview/PreviewGeometry.h"
#include "platform/win32/PreviewHost.h"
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
        // Not activated: Wine then leaves the window unmanaged and does not
        // wait for a window manager when it is destroyed.
        ShowWindow(window_, SW_SHOWNOACTIVATE);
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

enum class Axis { Columns, Rows };

// Which source index each destination index shows when the painter
// stretches m pixels over n along one axis: a picture one pixel thick whose
// pixels hold their own index (stored bottom row first, like MINIBMP),
// stretched into a memory bitmap by the same code.
std::vector<int> StretchMapping(int m, int n, Axis axis = Axis::Columns) {
    const bool rows = axis == Axis::Rows;
    const int stride = static_cast<int>(base::PaddedStride(rows ? 1 : m));
    std::vector<std::uint8_t> dib(40 + (rows ? m * stride : stride), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(dib.data());
    info->bmiHeader.biSize = 40;
    info->bmiHeader.biWidth = rows ? 1 : m;
    info->bmiHeader.biHeight = rows ? m : 1;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = 24;
    for (int i = 0; i < m; ++i) {
        // Row i from the top is stored at m - 1 - i.
        std::uint8_t* px = dib.data() + 40 + (rows ? (m - 1 - i) * stride : 3 * i);
        px[0] = static_cast<std::uint8_t>(i);
        px[1] = static_cast<std::uint8_t>(i >> 8);
        px[2] = 0x5A;  // marks a pixel the stretch wrote
    }
    const forms::win32::PackedPicture probe{info, dib.data() + 40, rows ? 1 : m, rows ? m : 1};

    BITMAPINFO target{};
    target.bmiHeader.biSize = sizeof target.bmiHeader;
    target.bmiHeader.biWidth = rows ? 1 : n;
    target.bmiHeader.biHeight = rows ? -n : -1;  // top row first
    target.bmiHeader.biPlanes = 1;
    target.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP section = CreateDIBSection(dc, &target, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, section);
    forms::win32::StretchPicture(dc, rows ? TRect{0, 0, 1, n} : TRect{0, 0, n, 1}, probe);
    GdiFlush();
    std::vector<int> mapping(n, -1);
    for (int d = 0; d < n; ++d) {
        const DWORD px = static_cast<DWORD*>(bits)[d];
        if ((px >> 16 & 0xFF) == 0x5A) mapping[d] = static_cast<int>(px & 0xFFFF);
    }
    SelectObject(dc, old);
    DeleteObject(section);
    DeleteDC(dc);
    return mapping;
}

// The painter's stretch along one axis: whole source pixels, in order, each
// one lying under the destination pixel that shows it (the nearest-pixel
// rule up to the rounding of where a step falls); an enlargement repeats
// every source pixel, a reduction shows each at most once.
TEST(StretchRule, WholePixelsUnderTheirDestination) {
    struct Case {
        int m, n;
    };
    for (const Case c : {Case{152, 152}, Case{152, 153}, Case{152, 200}, Case{152, 201}, Case{152, 304},
                         Case{152, 999}, Case{112, 150}, Case{112, 151}, Case{152, 100}, Case{112, 75},
                         Case{152, 60}})
      for (Axis axis : {Axis::Columns, Axis::Rows}) {
        SCOPED_TRACE(std::to_string(c.m) + " over " + std::to_string(c.n) +
                     (axis == Axis::Rows ? ", rows" : ", columns"));
        const std::vector<int> s = StretchMapping(c.m, c.n, axis);
        for (int d = 0; d < c.n; ++d) {
            ASSERT_GE(s[d], 0) << "destination " << d << " not written with a source pixel";
            // Source pixel s spans [s, s + 1); destination d covers [d, d + 1) * m / n.
            EXPECT_GT(static_cast<long long>(s[d] + 1) * c.n, static_cast<long long>(d) * c.m) << d;
            EXPECT_LT(static_cast<long long>(s[d]) * c.n, static_cast<long long>(d + 1) * c.m) << d;
            if (d > 0) {
                EXPECT_GE(s[d], s[d - 1]) << d;
                if (c.n >= c.m) {
                    EXPECT_LE(s[d], s[d - 1] + 1) << "a source pixel dropped at " << d;
                }
                if (c.n <= c.m) {
                    EXPECT_GT(s[d], s[d - 1]) << "a source pixel repeated at " << d;
                }
            }
        }
        if (c.n >= c.m) {
            EXPECT_EQ(s.front(), 0);
            EXPECT_EQ(s.back(), c.m - 1);
        }
      }
}

struct PaintCase {
    const char* name;
    DWORD style;
    int width, height;  // outer size of the host window
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name << " " << c.width << "x" << c.height; }

class PreviewPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PreviewPaint, ChildShowsThePictureByTheStretchRule) {
    const PaintCase& c = GetParam();
    TestWindow host(c.style, c.width, c.height);
    forms::win32::Win32PreviewHost preview(host.get(),
                                             forms::win32::LoadMiniPicture(GetModuleHandleW(nullptr)));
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
    const std::vector<int> columns = StretchMapping(152, fillW), rows = StretchMapping(112, fillH, Axis::Rows);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const DWORD want = PicturePixel(columns[x], rows[y]);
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
    forms::win32::Win32PreviewHost preview(host.get(),
                                             forms::win32::LoadMiniPicture(GetModuleHandleW(nullptr)));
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
    forms::win32::Win32PreviewHost preview(host.get(),
                                             forms::win32::LoadMiniPicture(GetModuleHandleW(nullptr)));
    ASSERT_TRUE(preview.CreateChild());
    EXPECT_TRUE(preview.ChildAlive());
    PostMessageW(preview.Child(), WM_CLOSE, 0, 0);
    const ULONGLONG start = GetTickCount64();
    preview.Wait(1000);  // returns early once the child is gone
    EXPECT_FALSE(preview.ChildAlive());
    EXPECT_LT(GetTickCount64() - start, 500u);
}

}  // namespace
