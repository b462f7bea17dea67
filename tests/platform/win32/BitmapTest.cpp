// The saver's picture on Win32: a DIB section whose rows run from the top, so
// that the engine's row r is the screen's row r, with pixels blue, green, red.
// GDI reads the pixels back here, as it does when it blits them.
#include <gtest/gtest.h>

#include <windows.h>

#include "platform/win32/Bitmap.h"

namespace {

using forms::win32::TWinBitmap;

COLORREF PixelAt(TWinBitmap& b, int x, int y) {
    GdiFlush();
    return GetPixel(b.MemoryDC(), x, y);
}

TEST(Win32Bitmap, RowsRunFromTheTopWithPaddedStride) {
    TWinBitmap b(5, 3);  // 15 bytes of pixels per row, padded to 16
    EXPECT_EQ(b.Stride(), 16);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(b.ScanLine(r), b.ScanLine(0) + r * b.Stride());
    // Blue, green, red of pixel 1 in row 0 (the top row as GDI sees it).
    b.FillRect(0, 0, 5, 3, forms::clBlack);
    std::uint8_t* top = b.ScanLine(0);
    top[3] = 0x30, top[4] = 0x20, top[5] = 0x10;
    EXPECT_EQ(PixelAt(b, 1, 0), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(PixelAt(b, 1, 2), RGB(0, 0, 0));
}

TEST(Win32Bitmap, FillRectIsClippedAndKeepsTheColourOrder) {
    TWinBitmap b(4, 4);
    b.FillRect(0, 0, 4, 4, forms::clBlack);
    b.FillRect(-2, 2, 2, 10, 0x00332211);  // 0x00BBGGRR: red 0x11, green 0x22, blue 0x33
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(PixelAt(b, x, y), (x < 2 && y >= 2) ? RGB(0x11, 0x22, 0x33) : RGB(0, 0, 0))
                << x << "," << y;
    const std::uint8_t* row = b.ScanLine(3);
    EXPECT_EQ(row[0], 0x33);  // blue first
    EXPECT_EQ(row[2], 0x11);
}

// The picture moves between the 24-bit rows and the 32-bit ones whole, and
// the device context blits from whichever holds it.
TEST(Win32Bitmap, ShownRowsAndScanLinesHoldOnePicture) {
    TWinBitmap b(5, 3);
    b.FillRect(0, 0, 5, 3, forms::clBlack);
    b.FillRect(1, 2, 2, 3, 0x00332211);
    const forms::TPixelRows shown = b.ShownRows();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.stride, 20);  // 4 bytes a pixel, no padding
    const std::uint8_t* carried = shown.top + 2 * shown.stride + 4;
    EXPECT_EQ(carried[0], 0x33);
    EXPECT_EQ(carried[1], 0x22);
    EXPECT_EQ(carried[2], 0x11);
    EXPECT_EQ(PixelAt(b, 1, 2), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(b.ShownRows().top, shown.top) << "asking again keeps the rows";

    // Written in 32 bits: shown, then carried back by ScanLine.
    std::uint8_t* last = shown.top + 2 * shown.stride + 4 * 4;
    last[0] = 0x60, last[1] = 0x50, last[2] = 0x40, last[3] = 0;
    EXPECT_EQ(PixelAt(b, 4, 2), RGB(0x40, 0x50, 0x60));
    const std::uint8_t* row = b.ScanLine(2);
    EXPECT_EQ(row[12], 0x60);
    EXPECT_EQ(row[14], 0x40);
    EXPECT_EQ(row[3], 0x33);

    // Written in 24 bits again: shown from there; the next ShownRows has it.
    b.ScanLine(0)[0] = 0x77;
    EXPECT_EQ(PixelAt(b, 0, 0), RGB(0, 0, 0x77));
    EXPECT_EQ(b.ShownRows().top[0], 0x77);
    b.FillRect(0, 0, 1, 1, 0x00000099);  // red 0x99
    EXPECT_EQ(PixelAt(b, 0, 0), RGB(0x99, 0, 0));
    EXPECT_EQ(PixelAt(b, 4, 2), RGB(0x40, 0x50, 0x60)) << "the fill carried the rest back first";
}

TEST(Win32Bitmap, SystemColoursAreLookedUp) {
    TWinBitmap b(1, 1);
    b.FillRect(0, 0, 1, 1, forms::clBtnFace);
    EXPECT_EQ(PixelAt(b, 0, 0), GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
}

TEST(Win32Bitmap, BadSizesAndRowsAreRefused) {
    EXPECT_THROW(TWinBitmap(0, 10), std::invalid_argument);
    EXPECT_THROW(TWinBitmap(10, -1), std::invalid_argument);
    TWinBitmap b(2, 2);
    EXPECT_THROW(b.ScanLine(2), std::out_of_range);
    EXPECT_THROW(b.ScanLine(-1), std::out_of_range);
}

}  // namespace
