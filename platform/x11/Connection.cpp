#include "platform/x11/Connection.h"

#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>
#include <utility>

namespace forms::x11 {

namespace {

ErrorTrap* currentTrap = nullptr;

// The server is gone (killed, crashed, the session over): nothing more can be
// shown and no request may be sent again, so the program ends here, with no
// destructor running that would talk to the dead connection.
int HandleLostConnection(Display* display) {
    std::fprintf(stderr, "veltrane: lost the connection to display \"%s\"\n", display ? DisplayString(display) : "");
    _exit(1);
}

}  // namespace

// Errors outside a trap are faults of ours: each kind is reported once on
// stderr and the program goes on, as a window system's error box would let it.
int HandleXError(Display* display, XErrorEvent* error) {
    if (currentTrap) {
        if (!currentTrap->error_) {
            currentTrap->error_ = error->error_code;
            currentTrap->first_ = *error;
        }
        return 0;
    }
    static std::set<std::pair<int, int>> reported;
    if (reported.insert({error->error_code, error->request_code}).second)
        std::fprintf(stderr, "veltrane: X error: %s\n", DescribeXError(display, *error).c_str());
    return 0;
}

// Requests of extensions are named by the extension's opcode, looked up
// among the extensions the server has, as Xlib's own report does.
std::string DescribeXError(Display* display, const XErrorEvent& error) {
    char text[256] = "";
    XGetErrorText(display, error.error_code, text, sizeof text);
    char number[64], request[256] = "";
    std::string where;
    if (error.request_code < 128) {
        std::snprintf(number, sizeof number, "%d", error.request_code);
        XGetErrorDatabaseText(display, "XRequest", number, "", request, sizeof request);
        where = request[0] ? std::string(request) : "request " + std::string(number);
    } else {
        std::string extension;
        int count = 0;
        char** names = XListExtensions(display, &count);
        for (int i = 0; i < count && extension.empty(); ++i) {
            int major = 0, event = 0, firstError = 0;
            if (XQueryExtension(display, names[i], &major, &event, &firstError) && major == error.request_code)
                extension = names[i];
        }
        if (names) XFreeExtensionList(names);
        std::snprintf(number, sizeof number, "%s.%d", extension.c_str(), error.minor_code);
        if (!extension.empty()) XGetErrorDatabaseText(display, "XRequest", number, "", request, sizeof request);
        where = request[0] ? std::string(request) : "request " + std::to_string(error.request_code) + "." +
                                                        std::to_string(error.minor_code);
        where += " (" + (extension.empty() ? std::string("an extension") : extension) + " request " +
                 std::to_string(error.minor_code) + ")";
    }
    return std::string(text) + " in " + where;
}

Connection& Connection::Get() {
    static Connection connection;
    return connection;
}

Connection::Connection() {
    display_ = XOpenDisplay(nullptr);
    if (!display_) {
        const char* name = XDisplayName(nullptr);
        std::string what = std::string("cannot open display \"") + (name ? name : "") + "\"";
        // A Wayland session without XWayland: say what needs an X server.
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        if (wayland && *wayland)
            what += " (on Wayland the setup dialog, the preview and hack mode run through XWayland)";
        throw std::runtime_error(what);
    }
    XSetErrorHandler(HandleXError);
    XSetIOErrorHandler(HandleLostConnection);
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    visual_ = DefaultVisual(display_, screen_);
    depth_ = DefaultDepth(display_, screen_);
    colormap_ = DefaultColormap(display_, screen_);
    RefuseScreenWithoutTrueColor();
}

// Pictures are converted by the visual's colour masks: a screen whose pixels
// go through a colour map (8-bit PseudoColor and its kin) or that has too few
// bits for the palette's steps would show them black or wrong. Such a screen
// is refused before anything is shown.
void Connection::RefuseScreenWithoutTrueColor() {
    if (visual_->c_class == TrueColor && depth_ >= 15) return;
    static const char* const kClasses[] = {"StaticGray", "GrayScale", "StaticColor",
                                           "PseudoColor", "TrueColor", "DirectColor"};
    const int c = visual_->c_class;
    std::fprintf(stderr, "veltrane: cannot draw on display \"%s\": its screen is %d-bit %s, and Veltrane needs "
                 "TrueColor of 15 bits or more\n", DisplayString(display_), depth_,
                 c >= 0 && c <= 5 ? kClasses[c] : "colour");
    XCloseDisplay(display_);
    std::exit(1);
}

Connection::~Connection() {
    if (display_) XCloseDisplay(display_);
}

Atom Connection::Intern(const char* name) { return XInternAtom(display_, name, False); }

PixelLayout Connection::LayoutOf(Visual* visual, int depth) const {
    PixelLayout layout;
    int count = 0;
    XPixmapFormatValues* formats = XListPixmapFormats(display_, &count);
    layout.bitsPerPixel = depth > 16 ? 32 : depth > 8 ? 16 : 8;
    for (int i = 0; i < count; ++i)
        if (formats[i].depth == depth) layout.bitsPerPixel = formats[i].bits_per_pixel;
    if (formats) XFree(formats);
    layout.redMask = static_cast<std::uint32_t>(visual->red_mask);
    layout.greenMask = static_cast<std::uint32_t>(visual->green_mask);
    layout.blueMask = static_cast<std::uint32_t>(visual->blue_mask);
    layout.msbFirst = ImageByteOrder(display_) == MSBFirst;
    return layout;
}

unsigned long Connection::PixelOf(unsigned rgb) const {
    const auto r = static_cast<std::uint8_t>(rgb), g = static_cast<std::uint8_t>(rgb >> 8),
               b = static_cast<std::uint8_t>(rgb >> 16);
    if (visual_->c_class == TrueColor || visual_->c_class == DirectColor)
        return PixelValue(LayoutOf(visual_, depth_), r, g, b);
    XColor colour{};
    colour.red = static_cast<unsigned short>(r * 257);
    colour.green = static_cast<unsigned short>(g * 257);
    colour.blue = static_cast<unsigned short>(b * 257);
    return XAllocColor(display_, colormap_, &colour) ? colour.pixel : BlackPixel(display_, screen_);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), outer_(currentTrap) {
    XSync(display_, False);  // errors of earlier requests are not ours
    currentTrap = this;
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    currentTrap = outer_;
}

int ErrorTrap::Sync() {
    XSync(display_, False);
    return error_;
}

std::vector<int> WaitForServer(Display* display, std::optional<posix::Clock::time_point> due) {
    if (XPending(display) > 0) return {};
    return posix::WaitForInput({ConnectionNumber(display)}, due).signals;
}

}  // namespace forms::x11
