#pragma once
// The picture every backend draws: 24-bit rows (blue, green, red; rows padded
// to four bytes), the form the handlers write, and the screen's 32-bit form
// (blue, green, red, unused), which a caller may paint straight into where the
// backend keeps it (ShownRows). This class holds the picture in one form at a
// time and carries it across when the other one is asked for, and checks
// every size and row. A backend supplies only the memory of both forms (a DIB
// section, a shared-memory or plain server image) and the put to the screen.
#include <cstddef>
#include <cstdint>

#include "platform/PixelRows.h"
#include "platform/form.h"

namespace forms {

class TPicture : public TBitmap {
public:
    int Width() const final { return width_; }
    int Height() const final { return height_; }
    std::ptrdiff_t Stride() const final { return stride_; }
    // Throws std::out_of_range for a row outside the picture.
    std::uint8_t* ScanLine(int row) final;
    // Clipped to the picture; an empty rectangle changes nothing.
    void FillRect(int left, int top, int right, int bottom, TColor color) final;
    // Empty where the backend has no 32-bit memory for it (another screen
    // form, or no room); the 24-bit rows serve then.
    TPixelRows ShownRows() final;

protected:
    // Throws std::invalid_argument for a size below 1.
    TPicture(int width, int height);

    // The backend's memory of the 24-bit rows, Stride() apart.
    virtual std::uint8_t* Rows() = 0;
    // The backend's 32-bit memory, the one its put shows, made on first use;
    // empty where it has none.
    virtual TPixelRows ShownMemory() = 0;
    // 0x00BBGGRR of a colour, system colours resolved.
    virtual TColor SolidColor(TColor color) const = 0;
    // Lets the system finish writing into the memory (a batch of GDI's).
    virtual void Flush() {}
    // The 32-bit memory the picture is to be shown from next: `shown`, where
    // it is, or other memory of the same layout that the backend has made
    // hold the same picture (a backend that shows through buffers in turn
    // moves it into the one it shows next).
    virtual TPixelRows Relocate(const TPixelRows& shown) { return shown; }

    // True while the picture is in the 32-bit memory, not in the rows.
    bool InShownMemory() const { return shown_.top != nullptr; }
    // Carries the picture back into the 24-bit rows; a backend calls it
    // before it replaces its 32-bit memory.
    void TakeBackShown();

private:
    int width_, height_;
    std::ptrdiff_t stride_;
    TPixelRows shown_;  // set while the picture is there
};

}  // namespace forms
