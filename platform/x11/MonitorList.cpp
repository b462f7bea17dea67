/*
 * Finds the rectangles of a screen's monitors and picks one as the primary. ListMonitors asks
 * RandR 1.5 first and turns to Xinerama when that is too old or names no monitor; an empty list is
 * how both report failure. PrimaryMonitor uses the list just for a monitor marked primary, and
 * otherwise works through RandR's outputs and CRTCs down to the whole screen. Each reply from the
 * server is freed in the function that asked for it.
 */
#include "platform/x11/MonitorList.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace forms::x11 {

namespace {

// The minor number counts only under major version 1: 1.4 fails, while 1.5 and 2.0 pass.
bool HasRandR15(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}

MonitorList RandRMonitors(Display* display, int screen) {
    MonitorList list;
    int count = 0;
    // True asks for active monitors only.
    XRRMonitorInfo* info = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
    if (!info) return list;
    for (int i = 0; i < count; ++i) {
        // The index is taken before the push, so size() is the place this monitor is about to get:
        // 2 for the third one. The first monitor marked primary wins.
        if (info[i].primary && list.primary < 0) list.primary = static_cast<int>(list.monitors.size());
        list.monitors.push_back(TRect::FromSize(info[i].x, info[i].y, info[i].width, info[i].height));
    }
    XRRFreeMonitors(info);
    return list;
}

MonitorList XineramaMonitors(Display* display) {
    MonitorList list;
    int eventBase = 0, errorBase = 0;
    // Xinerama marks no primary monitor, so primary stays -1 on this path.
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) return list;
    int count = 0;
    XineramaScreenInfo* info = XineramaQueryScreens(display, &count);
    if (!info) return list;
    for (int i = 0; i < count; ++i)
        list.monitors.push_back(TRect::FromSize(info[i].x_org, info[i].y_org, info[i].width, info[i].height));
    XFree(info);
    return list;
}

// Writes rect only when it returns true, so a caller can try one CRTC after another on the same
// variable.
bool CrtcRect(Display* display, XRRScreenResources* resources, RRCrtc crtc, TRect& rect) {
    if (!crtc) return false;
    XRRCrtcInfo* info = XRRGetCrtcInfo(display, resources, crtc);
    if (!info) return false;
    const bool shows = info->mode != None && info->width > 0 && info->height > 0;
    if (shows) rect = TRect::FromSize(info->x, info->y, static_cast<int>(info->width), static_cast<int>(info->height));
    XRRFreeCrtcInfo(info);
    return shows;
}

}  // namespace

MonitorList ListMonitors(Display* display, int screen) {
    if (HasRandR15(display)) {
        MonitorList list = RandRMonitors(display, screen);
        if (!list.monitors.empty()) return list;
    }
    return XineramaMonitors(display);
}

TRect PrimaryMonitor(Display* display, int screen) {
    // A monitor marked primary (RandR 1.5) may be a part of one output.
    const MonitorList list = ListMonitors(display, screen);
    if (list.primary >= 0) return list.monitors[static_cast<std::size_t>(list.primary)];
    TRect whole{0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen)};
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // The output calls below need RandR 1.3, so a 1.2 server gets the whole screen.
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
            // A primary output that is switched off has no CRTC; found then stays false and the
            // loop below looks for another.
            found = CrtcRect(display, resources, output->crtc, rect);
            XRRFreeOutputInfo(output);
        }
    }
    for (int i = 0; !found && i < resources->ncrtc; ++i) found = CrtcRect(display, resources, resources->crtcs[i], rect);
    XRRFreeScreenResources(resources);
    return found ? rect : whole;
}

}  // namespace forms::x11
