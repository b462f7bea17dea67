/*
 * Keeps windows over the monitors that the form's rectangle leaves free, and passes the input they
 * get on to the form. Cover matches the windows to the current monitor layout; it runs when called
 * and again from Route when RandR reports a screen change. Route is the way in for events: it lets
 * Watch note damage and visibility, then rewrites pointer and key events for the form. Changes in
 * the covers' rest gather in restChanges_ until TakeRestChanges collects them.
 */
#include "platform/x11/OtherMonitors.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>

#include "platform/x11/Connection.h"
#include "platform/x11/MonitorList.h"

namespace forms::x11 {

OtherMonitors::OtherMonitors(Window form, const TRect& formRect)
    : display_(Connection::Get().display()), root_(Connection::Get().root()), form_(form), formRect_(formRect) {
    // A single zero bit serves as both shape and mask, and a zero mask bit leaves the pixel
    // transparent, so this cursor shows nothing. The bitmap can be freed at once because the
    // server keeps what the cursor needs.
    const char empty = 0;
    Pixmap blank = XCreateBitmapFromData(display_, root_, &empty, 1, 1);
    XColor black{};
    hidden_ = XCreatePixmapCursor(display_, blank, blank, &black, &black, 0, 0);
    XFreePixmap(display_, blank);
    // Monitors coming, going or moving while the saver runs.
    int errorBase = 0;
    // The event base is kept because RandR's event numbers are assigned by the server; -1 marks a
    // server without RandR, which Owns, Route and the destructor test for.
    if (XRRQueryExtension(display_, &randrEventBase_, &errorBase))
        XRRSelectInput(display_, root_, RRScreenChangeNotifyMask);
    else
        randrEventBase_ = -1;
}

OtherMonitors::~OtherMonitors() {
    if (randrEventBase_ >= 0) XRRSelectInput(display_, root_, 0);
    for (const auto& c : covers_) Destroy(*c);
    XFreeCursor(display_, hidden_);
    // The requests above are only buffered by Xlib, so they are pushed out here.
    XFlush(display_);
}

// Hands Follow the wanted rectangles with one callback that destroys a cover and one that makes
// it, and returns whether any cover came.
bool OtherMonitors::Cover() {
    const Connection& c = Connection::Get();
    const std::vector<TRect> wanted = MonitorsToCover(ListMonitors(display_, c.screen()).monitors, formRect_);
    const auto make = [&](const TRect& m) {
        XSetWindowAttributes attrs{};
        attrs.background_pixel = c.PixelOf(0);
        attrs.border_pixel = 0;
        attrs.override_redirect = True;
        // The key, button and motion events are the ones Route redirects; the other masks feed
        // Watch.
        attrs.event_mask = KeyPressMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | ExposureMask |
                           StructureNotifyMask | VisibilityChangeMask;
        // SetPointerHidden reaches only covers that exist, so a new one takes up the remembered
        // state here.
        attrs.cursor = pointerHidden_ ? hidden_ : None;
        const Window w = XCreateWindow(display_, root_, m.left, m.top, static_cast<unsigned>(m.Width()),
                                       static_cast<unsigned>(m.Height()), 0, CopyFromParent, InputOutput,
                                       CopyFromParent, CWBackPixel | CWBorderPixel | CWOverrideRedirect | CWEventMask | CWCursor,
                                       &attrs);
        XMapRaised(display_, w);
        return std::make_unique<TX11Cover>(m, w, std::make_unique<TX11Canvas>(display_, w, c.visual(), c.depth()));
    };
    const bool came = !Follow(wanted, [this](TX11Cover& cover) { Destroy(cover); }, make).empty();
    XFlush(display_);
    // Or-ed in, so that a second call that adds nothing does not wipe out a wake not yet
    // collected.
    restChanges_.woke = restChanges_.woke || came;
    return came;
}

// Reads and clears in one step, so each change is handed out once.
TRestChanges OtherMonitors::TakeRestChanges() {
    const TRestChanges changes = restChanges_;
    restChanges_ = TRestChanges{};
    return changes;
}

TX11Cover* OtherMonitors::Find(Window window) const {
    for (const auto& c : covers_)
        if (c->window == window) return c.get();
    return nullptr;
}

// Unmapped and Obscured are reported as separate reasons, each with its own true or false.
void OtherMonitors::Watch(TX11Cover& cover, const XEvent& event) {
    switch (event.type) {
        case Expose:
            cover.canvas->Lost(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
            break;
        case UnmapNotify: restChanges_.Add(cover.rest.Report(TRestReason::Unmapped, true)); break;
        case MapNotify: restChanges_.Add(cover.rest.Report(TRestReason::Unmapped, false)); break;
        case VisibilityNotify:
            // Servers without a compositor tell when a window is wholly covered.
            restChanges_.Add(cover.rest.Report(TRestReason::Obscured, event.xvisibility.state == VisibilityFullyObscured));
            break;
        default: break;
    }
}

// The canvas goes first, while the window it was made for still exists.
void OtherMonitors::Destroy(TX11Cover& cover) {
    // The form's focus and pointer grab never rest on a cover, so going
    // needs no care beyond the window and its drawing surface.
    cover.canvas.reset();
    XDestroyWindow(display_, cover.window);
}

void OtherMonitors::SetPointerHidden(bool hidden) {
    pointerHidden_ = hidden;
    // None gives the cover its parent's cursor again.
    for (const auto& c : covers_) XDefineCursor(display_, c->window, hidden ? hidden_ : None);
}

// The root window counts only with RandR present, since its change events were requested only
// then.
bool OtherMonitors::Owns(Window window) const {
    if (window == root_) return randrEventBase_ >= 0;
    return Find(window) != nullptr;
}

bool OtherMonitors::Route(XEvent& event) {
    if (event.xany.window == root_) {
        if (randrEventBase_ >= 0 && event.type == randrEventBase_ + RRScreenChangeNotify) {
            // Xlib's own record of the screen size is brought up to date before the covers are
            // laid out again.
            XRRUpdateConfiguration(&event);
            Cover();
        }
        return false;
    }
    if (TX11Cover* cover = Find(event.xany.window)) Watch(*cover, event);
    switch (event.type) {
        case ButtonPress:
        case ButtonRelease:
            event.xbutton.window = form_;
            // Root coordinates are the common ground between cover and form. With the form at left
            // 1920, a click at x_root 100 becomes x = -1820, so positions may lie outside the
            // form.
            event.xbutton.x = event.xbutton.x_root - formRect_.left;
            event.xbutton.y = event.xbutton.y_root - formRect_.top;
            return true;
        case MotionNotify:
            event.xmotion.window = form_;
            event.xmotion.x = event.xmotion.x_root - formRect_.left;
            event.xmotion.y = event.xmotion.y_root - formRect_.top;
            return true;
        case KeyPress:
            event.xkey.window = form_;
            return true;
        default: return false;
    }
}

}  // namespace forms::x11
