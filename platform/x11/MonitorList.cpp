#include "platform/x11/MonitorList.h"

#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace forms::x11 {

namespace {

bool HasRandR15(Display* display) {
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XRRQueryExtension(display, &eventBase, &errorBase) && XRRQueryVersion(display, &major, &minor) &&
           (major > 1 || (major == 1 && minor >= 5));
}

MonitorList RandRMonitors(Display* display, int screen) {
    MonitorList list;
    int count = 0;
    XRRMonitorInfo* info = XRRGetMonitors(display, RootWindow(display, screen), True, &count);
    if (!info) return list;
    for (int i = 0; i < count; ++i) {
        if (info[i].primary && list.primary < 0) list.primary = static_cast<int>(list.monitors.size());
        list.monitors.push_back(TRect::FromSize(info[i].x, info[i].y, info[i].width, info[i].height));
    }
    XRRFreeMonitors(info);
    return list;
}

MonitorList XineramaMonitors(Display* display) {
    MonitorList list;
    int eventBase = 0, errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) return list;
    int count = 0;
    XineramaScreenInfo* info = XineramaQueryScreens(display, &count);
    if (!info) return list;
    for (int i = 0; i < count; ++i)
        list.monitors.push_back(TRect::FromSize(info[i].x_org, info[i].y_org, info[i].width, info[i].height));
    XFree(info);
    return list;
}

}  // namespace

MonitorList ListMonitors(Display* display, int screen) {
    if (HasRandR15(display)) {
        MonitorList list = RandRMonitors(display, screen);
        if (!list.monitors.empty()) return list;
    }
    return XineramaMonitors(display);
}

}  // namespace forms::x11
