// Prints whether the pointer is shown for the window in front ("shown" or
// "hidden"), as the system reports it to any program.
#include <windows.h>

#include <cstdio>

int main() {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    if (!GetCursorInfo(&info)) {
        std::printf("unknown\n");
        return 2;
    }
    std::printf((info.flags & CURSOR_SHOWING) ? "shown\n" : "hidden\n");
    return 0;
}
