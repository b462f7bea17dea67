// A helper for the X11 end-to-end scripts: test windows that the scripts can
// resize, hide and destroy; a window manager's close request; and checks of
// screenshots against the engine's frames and the embedded picture.
//
//   probe window W H [hand|cover] make a W x H window at (0, 0) (with the
//                           hand cursor, or override-redirect above every
//                           other window, if asked), print its id, then
//                           obey lines on stdin: resize W H | move X Y |
//                           unmap | map | raise | destroy | quit; each
//                           answered with "ok";
//                           unmapwatch X Y FILE.ppm unmaps it and answers
//                           with the milliseconds until the screen's pixel
//                           (X, Y) shows a colour of the frames (what it
//                           uncovered is drawn), the screen then saved in FILE
//   probe mapwatch ID X Y FILE.ppm  the same after mapping window ID
//   probe close ID          ask window ID to close (WM_DELETE_WINDOW)
//   probe cursor            "hidden" when the pointer's image is wholly
//                           transparent, else a fingerprint of the image
//   probe frame FILE.ppm    print the phase of the frame FILE shows, at its size
//   probe picture FILE.ppm X Y   FILE holds MINIBMP unscaled at (X, Y)
//   probe stretched FILE.ppm      FILE is MINIBMP stretched to its size, rows
//                           and columns repeated or dropped: each pixel shows
//                           the picture's pixel under its centre
//   probe ink FILE.ppm TOP HEIGHT print the first and last column, in those
//                           rows, of pixels unlike the one at (0, TOP)
//   probe count FILE.ppm TOP HEIGHT R G B   print how many pixels in those
//                           rows have that colour
#include <X11/Xlib.h>
#include <unistd.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Animation.h"
#include "engine/Paths.h"
#include "resources/EmbeddedPicture.h"

namespace {

struct Ppm {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

std::string Token(std::istream& in) {
    std::string t;
    while (in >> t) {
        if (t[0] != '#') return t;
        std::string rest;
        std::getline(in, rest);
    }
    return {};
}

bool ReadPpm(const char* path, Ppm& ppm) {
    std::ifstream in(path, std::ios::binary);
    if (Token(in) != "P6") return false;
    ppm.width = std::atoi(Token(in).c_str());
    ppm.height = std::atoi(Token(in).c_str());
    if (Token(in) != "255" || ppm.width <= 0 || ppm.height <= 0) return false;
    in.get();
    ppm.rgb.resize(static_cast<std::size_t>(ppm.width) * ppm.height * 3);
    in.read(reinterpret_cast<char*>(ppm.rgb.data()), static_cast<std::streamsize>(ppm.rgb.size()));
    return static_cast<std::size_t>(in.gcount()) == ppm.rgb.size();
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "probe: %s\n", message.c_str());
    return 1;
}

// The whole screen as binary PPM (a true-colour screen of 0xRRGGBB pixels).
bool SaveScreen(Display* d, const char* path) {
    const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h),
                              AllPlanes, ZPixmap);
    if (!image) return false;
    std::FILE* f = std::fopen(path, "wb");
    if (!f) {
        XDestroyImage(image);
        return false;
    }
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                                          static_cast<unsigned char>(p)};
            std::fwrite(rgb, 1, 3, f);
        }
    XDestroyImage(image);
    return std::fclose(f) == 0;
}

// Milliseconds until the screen's pixel (x, y) has a colour of the frames
// (red = green, blue = green + 40: never a window's black or white), the
// screen then saved at once, before a later frame can come; -1 after 10 s.
long MillisecondsUntilDrawn(Display* d, int x, int y, const char* path) {
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const long ms = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
        XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap);
        const unsigned long p = image ? XGetPixel(image, 0, 0) : 0;
        const unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        const bool drawn = image && r == g && b == g + 40;
        if (image) XDestroyImage(image);
        if (drawn) return SaveScreen(d, path) ? ms : -1;
        if (ms > 10000) return -1;
        usleep(200);
    }
}

int MapWatch(unsigned long window, int x, int y, const char* path) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return Fail("no display");
    XMapWindow(d, window);
    XSync(d, False);
    const long ms = MillisecondsUntilDrawn(d, x, y, path);
    std::printf("%ld\n", ms);
    XCloseDisplay(d);
    return ms < 0 ? 1 : 0;
}

int TestWindow(int width, int height, const std::string& kind) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return Fail("no display");
    ::Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, 0, WhitePixel(d, DefaultScreen(d)));
    if (kind == "hand") XDefineCursor(d, w, XCreateFontCursor(d, XC_hand2));
    if (kind == "cover") {
        XSetWindowAttributes attrs{};
        attrs.override_redirect = True;
        XChangeWindowAttributes(d, w, CWOverrideRedirect, &attrs);
    }
    XStoreName(d, w, "veltrane probe");
    XSelectInput(d, w, StructureNotifyMask);
    XMapWindow(d, w);
    for (XEvent e;;) {
        XNextEvent(d, &e);
        if (e.type == MapNotify) break;
    }
    std::printf("%lu\n", w);
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "resize") {
            unsigned nw = 0, nh = 0;
            words >> nw >> nh;
            XResizeWindow(d, w, nw, nh);
        } else if (command == "move") {
            int x = 0, y = 0;
            words >> x >> y;
            XMoveWindow(d, w, x, y);
        } else if (command == "unmap") {
            XUnmapWindow(d, w);
        } else if (command == "map") {
            XMapWindow(d, w);
        } else if (command == "raise") {
            XRaiseWindow(d, w);
        } else if (command == "unmapwatch") {
            int x = 0, y = 0;
            std::string path;
            words >> x >> y >> path;
            XUnmapWindow(d, w);
            XSync(d, False);
            std::printf("%ld\n", MillisecondsUntilDrawn(d, x, y, path.c_str()));
            std::fflush(stdout);
            continue;
        } else if (command == "destroy") {
            XDestroyWindow(d, w);
        } else if (command == "quit") {
            break;
        } else if (command == "inputonly") {
            // A child that takes input but can show nothing; its id instead of "ok".
            ::Window child = XCreateWindow(d, w, 0, 0, 10, 10, 0, 0, InputOnly, CopyFromParent, 0, nullptr);
            XMapWindow(d, child);
            XSync(d, False);
            std::printf("%lu\n", child);
            std::fflush(stdout);
            continue;
        }
        XSync(d, False);
        std::printf("ok\n");
        std::fflush(stdout);
    }
    XCloseDisplay(d);
    return 0;
}

int Close(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return Fail("no display");
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, window, False, NoEventMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}

int CursorImage() {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return Fail("no display");
    int event = 0, error = 0;
    if (!XFixesQueryExtension(d, &event, &error)) return Fail("no XFIXES");
    XFixesCursorImage* image = XFixesGetCursorImage(d);
    if (!image) return Fail("no cursor image");
    bool visible = false;
    unsigned long sum = 0;
    for (int i = 0; i < image->width * image->height; ++i) {
        const unsigned long argb = image->pixels[i] & 0xFFFFFFFFul;
        visible |= (argb >> 24) != 0;
        sum = sum * 31 + argb;
    }
    if (visible)
        std::printf("%dx%d hot %d,%d sum %lx\n", image->width, image->height, image->xhot, image->yhot, sum);
    else
        std::printf("hidden\n");
    XFree(image);
    XCloseDisplay(d);
    return 0;
}

// The frames from the start, in order, until one equals the screenshot.
int Frame(const char* path) {
    Ppm shot;
    if (!ReadPpm(path, shot)) return Fail(std::string("cannot read ") + path);
    engine::SelectEnginePath("fast");
    engine::Animation animation;
    animation.InitAnimation(shot.width, shot.height);
    engine::FramePicture frame(shot.width, shot.height);
    for (int n = 1; n <= engine::kPhaseCount; ++n) {
        animation.RenderFrame(frame);
        bool same = true;
        for (int y = 0; y < shot.height && same; ++y) {
            const unsigned char* row = frame.ScanLine(y);
            for (int x = 0; x < shot.width && same; ++x) {
                const unsigned char* p = shot.At(x, y);
                same = p[0] == row[3 * x + 2] && p[1] == row[3 * x + 1] && p[2] == row[3 * x];
            }
        }
        if (same) {
            std::printf("%d\n", animation.FramePhase);
            return 0;
        }
    }
    return Fail(std::string(path) + " shows none of the frames at " + std::to_string(shot.width) + "x" +
                std::to_string(shot.height));
}

int Picture(const char* path, int left, int top) {
    Ppm shot;
    if (!ReadPpm(path, shot)) return Fail(std::string("cannot read ") + path);
    const resources::Picture& pic = resources::MiniPicture();
    if (left < 0 || top < 0 || left + pic.width > shot.width || top + pic.height > shot.height)
        return Fail("the picture does not fit there");
    for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x) {
            const unsigned char* p = shot.At(left + x, top + y);
            const unsigned char* q = pic.Pixel(x, y);
            if (p[0] != q[2] || p[1] != q[1] || p[2] != q[0])
                return Fail("picture differs at " + std::to_string(x) + "," + std::to_string(y));
        }
    return 0;
}

int Stretched(const char* path) {
    Ppm shot;
    if (!ReadPpm(path, shot)) return Fail(std::string("cannot read ") + path);
    const resources::Picture& pic = resources::MiniPicture();
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.At(x, y);
            // The centre of pixel x lies at (x + 1/2) * width / shot width in the picture.
            const unsigned char* q = pic.Pixel(static_cast<int>((2LL * x + 1) * pic.width / (2LL * shot.width)),
                                               static_cast<int>((2LL * y + 1) * pic.height / (2LL * shot.height)));
            if (p[0] != q[2] || p[1] != q[1] || p[2] != q[0])
                return Fail("differs at " + std::to_string(x) + "," + std::to_string(y));
        }
    return 0;
}

int Ink(const char* path, int top, int height) {
    Ppm shot;
    if (!ReadPpm(path, shot) || top < 0 || height <= 0 || top + height > shot.height) return Fail("bad rows");
    const unsigned char* ground = shot.At(0, top);
    int first = -1, last = -1;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (std::memcmp(shot.At(x, y), ground, 3) != 0) {
                if (first < 0 || x < first) first = x;
                if (x > last) last = x;
            }
    if (first < 0) return Fail("no ink in those rows");
    std::printf("%d %d\n", first, last);
    return 0;
}

int Count(const char* path, int top, int height, int r, int g, int b) {
    Ppm shot;
    if (!ReadPpm(path, shot) || top < 0 || height <= 0 || top + height > shot.height) return Fail("bad rows");
    int n = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* p = shot.At(x, y);
            n += p[0] == r && p[1] == g && p[2] == b;
        }
    std::printf("%d\n", n);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "window" &&
        (argc == 4 || (argc == 5 && (std::string(argv[4]) == "hand" || std::string(argv[4]) == "cover"))))
        return TestWindow(std::atoi(argv[2]), std::atoi(argv[3]), argc == 5 ? argv[4] : "");
    if (command == "mapwatch" && argc == 6)
        return MapWatch(std::strtoul(argv[2], nullptr, 0), std::atoi(argv[3]), std::atoi(argv[4]), argv[5]);
    if (command == "cursor" && argc == 2) return CursorImage();
    if (command == "close" && argc == 3) return Close(std::strtoul(argv[2], nullptr, 0));
    if (command == "frame" && argc == 3) return Frame(argv[2]);
    if (command == "picture" && argc == 5) return Picture(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "stretched" && argc == 3) return Stretched(argv[2]);
    if (command == "ink" && argc == 5) return Ink(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "count" && argc == 8)
        return Count(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]),
                     std::atoi(argv[7]));
    return Fail("usage: probe window W H [hand|cover] | mapwatch ID X Y FILE.ppm | close ID | cursor | frame FILE.ppm | picture FILE.ppm X Y | stretched FILE.ppm | "
                "ink FILE.ppm TOP H | "
                "count FILE.ppm TOP H R G B");
}
