#pragma once
// The host's preview window on Windows, reached by its handle, and our child
// window inside it.
#include <windows.h>

#include "preview/PreviewHost.h"
#include "platform/win32/PreviewPainter.h"

namespace forms::win32 {

using preview::EInvalidOperation;
using preview::TRect;

class Win32PreviewHost final : public preview::PreviewHost {
public:
    Win32PreviewHost(HWND host, PackedPicture picture);
    ~Win32PreviewHost() override;
    Win32PreviewHost(const Win32PreviewHost&) = delete;
    Win32PreviewHost& operator=(const Win32PreviewHost&) = delete;

    bool IsAlive() override;
    bool IsVisible() override;
    TRect WindowRect() override;
    bool CreateChild() override;
    bool ChildAlive() override;
    void Draw(const TRect& rect) override;
    bool Wait(int milliseconds) override;

    HWND Child() const { return child_; }

private:
    static LRESULT CALLBACK ChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND host_;
    PackedPicture picture_;
    HWND child_ = nullptr;
    bool childDestroyed_ = false;
    bool drawn_ = false;
    TRect lastRect_;
};

// The window handle the host passed as a number: the low 32 bits of a handle
// are all that is significant, and they are sign-extended, as the system does.
HWND HostWindowFromNumber(std::int32_t number);

}  // namespace forms::win32
