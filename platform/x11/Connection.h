#pragma once
// The process's one connection to the X server, and a way to make requests
// on windows that belong to other programs and may vanish at any time.
#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/posix/Signals.h"
#include "platform/x11/PixelLayout.h"

namespace forms::x11 {

class Connection {
public:
    // Opened on first use from $DISPLAY; throws std::runtime_error when no
    // server can be reached.
    static Connection& Get();
    // Closes the display when the program ends, which lets the libraries
    // on top of it (Xft, fontconfig's per-display state) free what they hold.
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    int screen() const { return screen_; }
    Window root() const { return root_; }
    Visual* visual() const { return visual_; }
    int depth() const { return depth_; }
    Colormap colormap() const { return colormap_; }
    int fd() const { return ConnectionNumber(display_); }

    Atom Intern(const char* name);
    // Pixel layout of images for a true-colour visual of this depth.
    PixelLayout LayoutOf(Visual* visual, int depth) const;
    // The server's pixel value for a colour (0x00BBGGRR) on the default visual.
    unsigned long PixelOf(unsigned rgb) const;

private:
    Connection();
    // Ends the program with one line when the screen cannot show our pictures.
    void RefuseScreenWithoutTrueColor();
    Display* display_ = nullptr;
    int screen_ = 0;
    Window root_ = 0;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    Colormap colormap_ = 0;
};

// While one lives, X errors are collected here instead of being reported:
// for requests on windows of other programs, which may be gone already.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Waits until the server has handled every request sent so far and
    // returns the first error code (0: none).
    int Sync();
    // The first error itself (error_code 0: none).
    const XErrorEvent& FirstError() const { return first_; }

private:
    friend int HandleXError(Display*, XErrorEvent*);
    Display* display_;
    ErrorTrap* outer_;
    int error_ = 0;
    XErrorEvent first_{};
};

// The wait of every X11 loop: at once when events are queued already (Xlib
// reads them into its own queue, where poll() does not see them), else in
// poll() on the connection and the signal pipe until the server sends
// something, a watched signal arrives or `due` passes; returns the signals
// that arrived.
std::vector<int> WaitForServer(Display* display, std::optional<posix::Clock::time_point> due);

// An X error in words: the error and the request that met it, as in
// "BadGC (invalid GC parameter) in X_ShmPutImage (MIT-SHM request 3)".
std::string DescribeXError(Display* display, const XErrorEvent& error);

}  // namespace forms::x11
