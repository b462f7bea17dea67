/* Preloaded into the program under test: on the third frame it shows, one
 * request the server must refuse (freeing a pixmap that does not exist) is
 * sent with it, as a fault of the program's own would be. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>

static int frames;

static void Misbehave(Display* display) {
    if (++frames == 3) XFreePixmap(display, (Pixmap)1);
}

Bool XShmPutImage(Display* display, Drawable d, GC gc, XImage* image, int sx, int sy, int dx, int dy,
                  unsigned w, unsigned h, Bool send_event) {
    typedef Bool (*Fn)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned, Bool);
    Fn real = (Fn)dlsym(RTLD_NEXT, "XShmPutImage");
    Misbehave(display);
    return real(display, d, gc, image, sx, sy, dx, dy, w, h, send_event);
}

int XPutImage(Display* display, Drawable d, GC gc, XImage* image, int sx, int sy, int dx, int dy, unsigned w,
              unsigned h) {
    typedef int (*Fn)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned, unsigned);
    Fn real = (Fn)dlsym(RTLD_NEXT, "XPutImage");
    Misbehave(display);
    return real(display, d, gc, image, sx, sy, dx, dy, w, h);
}
