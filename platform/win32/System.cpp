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

}  // namespace forms::win32
