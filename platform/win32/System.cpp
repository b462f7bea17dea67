#include "platform/win32/System.h"

#include <windows.h>
#include <shellapi.h>
// Our method has the plain name; the header maps it to the A/W call.
#undef ShellExecute

#include "platform/win32/Bitmap.h"
#include "platform/win32/Form.h"

namespace forms::win32 {

int TWinSystem::ScreenWidth() const { return GetSystemMetrics(SM_CXSCREEN); }

int TWinSystem::ScreenHeight() const { return GetSystemMetrics(SM_CYSCREEN); }

std::unique_ptr<TBitmap> TWinSystem::CreateBitmap(int width, int height) {
    return std::make_unique<TWinBitmap>(width, height);
}

int TWinSystem::ShowCursor(bool show) { return ::ShowCursor(show ? TRUE : FALSE); }

void TWinSystem::ShellExecute(TForm& owner, const std::string& verb, const std::string& file, int showCommand) {
    auto* form = dynamic_cast<TWinForm*>(&owner);
    // The result is not examined: the system reports its own failures, owned
    // by the form's window.
    ShellExecuteA(form ? form->Handle() : nullptr, verb.c_str(), file.c_str(), nullptr, nullptr, showCommand);
}

// ------------------------------------------------------------ message loop

namespace {

bool IsFocusKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
           GetKeyState(VK_MENU) >= 0;
}

}  // namespace

void DispatchQueued(MSG& msg) {
    // A form with check boxes or buttons leaves its keys to the dialog
    // manager first: Tab, Space, Enter and Escape work as in any dialog.
    if (HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
        root && (GetWindowLongPtrA(root, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) && IsDialogMessageA(root, &msg))
        return;
    if (!IsFocusKey(msg)) TranslateMessage(&msg);
    DispatchMessageA(&msg);
}

bool HandleMessagesFor(int milliseconds, const std::function<bool()>& done) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) return false;
            DispatchQueued(msg);
        }
        if (done()) return true;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return true;
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(deadline - now), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

}  // namespace forms::win32
