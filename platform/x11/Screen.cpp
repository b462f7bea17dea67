/*
 * Picks the rectangle of the primary monitor by trying ever weaker sources: a monitor marked
 * primary in ListMonitors, the CRTC of RandR's primary output, the first CRTC that shows a
 * picture, and last the whole screen. Failed queries lead to the next source or to the whole
 * screen, so the caller gets a rectangle in every case.
 */
#include "platform/x11/Screen.h"

#include <X11/extensions/Xrandr.h>

#include "platform/x11/MonitorList.h"

namespace forms::x11 {

namespace {

bool CrtcRect(Display* display, XRRScreenResources* resources, RRCrtc crtc, TRect& rect) {
    if (!crtc) return false;
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, crtc);
    if (!info) return false;
    // A CRTC that is switched off has no mode; its rectangle would be empty, so rect is left as it
    // was.
    const bool shows = info->mode != None && info->width > 0 && info->height > 0;
    if (shows) rect = TRect::FromSize(info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height));
    XRRFreeCrtcInfo(info);
    return shows;
}

}  // namespace

TRect PrimaryMonitor(Display* display, int screen) {
    // A monitor marked primary (RandR 1.5) may be a part of one output.
    const MonitorList list = ListMonitors(display, screen);
    if (list.primary >= 0) return list.monitors[static_cast<std::size_t>(list.primary)];
    TRect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Primary outputs came with RandR 1.3.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor) ||
        (major == 1 && minor < 3))
        return whole;
    const Window root = RootWindow(display, screen);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, root);
    if (!resources) return whole;
    TRect rect = whole;
    bool found = false;
    if (RROutput primary = XRRGetOutputPrimary(display, root)) {
        if (XRROutputInfo* output = XRRGetOutputInfo(display, resources, primary)) {
            found = CrtcRect(display, resources, output->crtc, rect);
            XRRFreeOutputInfo(output);
        }
    }
    // Runs only when the primary output gave nothing, and stops at the first hit.
    for (int i = 0; !found && i < resources->ncrtc; ++i) found = CrtcRect(display, resources, resources->crtcs[i], rect);
    XRRFreeScreenResources(resources);
    return found ? rect : whole;
}

}  // namespace forms::x11
