/* The pointer's current shape as the X server shows it: size, hot spot and
   name ("hand2", "left_ptr", ...). With the argument "visible": "hidden"
   when every pixel of the image is transparent, else "shown". Built by the
   end-to-end scripts. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    XFixesCursorImage* cursor = XFixesGetCursorImage(display);
    if (!cursor) return 1;
    if (argc > 1 && strcmp(argv[1], "visible") == 0) {
        int shown = 0;
        for (int i = 0; i < cursor->width * cursor->height; ++i)
            if ((cursor->pixels[i] >> 24) & 0xFF) shown = 1;
        printf("%s\n", shown ? "shown" : "hidden");
    } else {
        printf("%s %dx%d %d,%d\n", cursor->name && cursor->name[0] ? cursor->name : "-", cursor->width, cursor->height,
               cursor->xhot, cursor->yhot);
    }
    XFree(cursor);
    XCloseDisplay(display);
    return 0;
}
