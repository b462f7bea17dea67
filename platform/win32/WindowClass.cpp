/*
 * Registers window classes by name and remembers those the system accepted, so that repeated
 * requests succeed without registering again.
 */
#include "platform/win32/WindowClass.h"

#include <set>
#include <string>

namespace forms::win32 {

bool RegisterWindowClass(const char* name, WNDPROC proc, UINT style) {
    static std::set<std::string> registered;
    if (registered.count(name) != 0) return true;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = name;
    if (!RegisterClassExA(&wc)) return false;
    // Reached only after success, so a refused name is tried again next time.
    registered.insert(name);
    return true;
}

}  // namespace forms::win32
