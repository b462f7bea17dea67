/* The pointer's current shape as the X server shows it: size, hot spot and
   name ("hand2", "left_ptr", ...). Built by the end-to-end script. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) return 1;
    printf("%s %dx%d %d,%d\n", cursor->name && cursor->name[0] ? cursor->name : "-", cursor->width, cursor->height,
           cursor->xhot, cursor->yhot);
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
