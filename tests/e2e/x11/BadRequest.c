/* Preloaded into the program under test: on the third frame it shows, one
 * request the server must refuse is sent with it, as a fault of the
 * program's own would be: freeing a pixmap that does not exist, or with
 * BAD_REQUEST=shm detaching a shared memory segment that does not exist
 * (a request of an extension). */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <stdlib.h>
#include <string.h>

static int frames;

static void Misbehave(Display* display) {
    if (++frames != 3) return;
    const char* kind = getenv("BAD_REQUEST");
    if (kind && strcmp(kind, "shm") == 0) {
        XShmSegmentInfo none;
        memset(&none, 0, sizeof none);
        none.shmseg = 1;
        XShmDetach(display, &none);
    } else {
        XFreePixmap(display, (Pixmap)1);
    }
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
