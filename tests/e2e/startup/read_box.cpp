// Finds the top-level window with the given title and prints the text of its
// static controls (the message of a message box), with CR and LF shown as
// \r and \n, and one line per control: "text: ...", "button: ...", "icon".
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

BOOL CALLBACK ListChild(HWND child, LPARAM) {
    char cls[64] = {};
    GetClassNameA(child, cls, sizeof cls);
    char text[4096] = {};
    SendMessageA(child, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (lstrcmpiA(cls, "Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON)
            std::printf("icon\n");
        else if (text[0] != '\0')
            std::printf("text: %s\n", Escaped(text).c_str());
    } else if (lstrcmpiA(cls, "Button") == 0) {
        std::printf("button: %s\n", text);
    }
    return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    HWND box = FindWindowA(nullptr, argv[1]);
    if (box == nullptr) return 1;
    EnumChildWindows(box, ListChild, 0);
    std::fflush(stdout);
    return 0;
}
