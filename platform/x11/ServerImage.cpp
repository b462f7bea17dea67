/*
 * Holds a picture in the server's pixel format and sends all or part of it to a drawable. The
 * constructor tries shared memory first when allowed and falls back to ordinary memory; from then
 * on shm_.shmaddr, through SharedMemory(), decides how the image is sent and released. Load
 * converts a picture into the buffer, and Put and PutPart send from it.
 */
#include "platform/x11/ServerImage.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <new>

#include "platform/x11/Connection.h"

namespace forms::x11 {

ServerImage::ServerImage(Display* display, Visual* visual, int depth, const PixelLayout& layout, int width, int height,
                         bool allowShm)
    : display_(display), visual_(visual), depth_(depth), layout_(layout) {
    if (allowShm && XShmQueryExtension(display_) && AttachShm(width, height)) return;
    image_ = XCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image_) throw std::bad_alloc();
    // Allocated with calloc because XDestroyImage releases the pixels with free.
    image_->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image_->bytes_per_line), height));
    if (!image_->data) {
        XDestroyImage(image_);
        throw std::bad_alloc();
    }
    // Pixel size and byte order are taken from the image Xlib made, since the buffer follows
    // these; the colour masks stay the caller's.
    layout_.bitsPerPixel = image_->bits_per_pixel;
    layout_.msbFirst = image_->byte_order == MSBFirst;
}

// The segment is marked for removal as soon as we have attached it (Linux
// lets the server attach it still), so it disappears with the program
// however and whenever the program ends, even while waiting on the server.
bool ServerImage::AttachShm(int width, int height) {
    image_ = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &shm_,
                             static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_) return false;
    const std::size_t size = static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height);
    // A segment of size zero is refused, so an empty image still asks for one byte.
    shm_.shmid = shmget(IPC_PRIVATE, size ? size : 1, IPC_CREAT | 0600);
    if (shm_.shmid >= 0) {
        void* addr = shmat(shm_.shmid, nullptr, 0);
        shmctl(shm_.shmid, IPC_RMID, nullptr);
        if (addr != reinterpret_cast<void*>(-1)) {
            shm_.shmaddr = image_->data = static_cast<char*>(addr);
            shm_.readOnly = False;
            ErrorTrap trap(display_);
            XShmAttach(display_, &shm_);
            // A refusal by the server, for instance one on another machine, arrives only as a
            // later X error, so the attach counts as done only after this check.
            if (trap.Sync() == 0) {
                layout_.bitsPerPixel = image_->bits_per_pixel;
                layout_.msbFirst = image_->byte_order == MSBFirst;
                return true;
            }
            shmdt(addr);
            // Cleared so that SharedMemory() is false once the constructor takes the plain path.
            shm_.shmaddr = nullptr;
        }
    }
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
}

ServerImage::~ServerImage() {
    if (SharedMemory()) {
        XShmDetach(display_, &shm_);
        // Waits until the server has carried out the pending draws and the detach, before the
        // memory is unmapped.
        XSync(display_, False);
        shmdt(shm_.shmaddr);
        image_->data = nullptr;
    }
    XDestroyImage(image_);  // frees our own pixels in the plain case
}

void ServerImage::Load(const std::uint8_t* bgrTopRow, std::ptrdiff_t stride) {
    // The image's own line length is the target stride, as rows may be padded.
    ConvertBgrRows(bgrTopRow, stride, reinterpret_cast<std::uint8_t*>(image_->data), image_->bytes_per_line,
                   image_->width, image_->height, layout_);
}

void ServerImage::Put(Drawable target, GC gc, int x, int y, int width, int height) {
    PutPart(target, gc, 0, 0, width < 0 ? image_->width : width, height < 0 ? image_->height : height, x, y);
}

void ServerImage::PutPart(Drawable target, GC gc, int left, int top, int right, int bottom, int x, int y) {
    // Cutting the left or top edge moves the target along, so the rest lands where it would have:
    // left -10 at x 50 becomes left 0 at x 60. Cuts on the right and bottom need no such shift.
    if (left < 0) x -= left, left = 0;
    if (top < 0) y -= top, top = 0;
    if (right > image_->width) right = image_->width;
    if (bottom > image_->height) bottom = image_->height;
    if (right <= left || bottom <= top) return;
    const auto w = static_cast<unsigned>(right - left), h = static_cast<unsigned>(bottom - top);
    if (SharedMemory())
        XShmPutImage(display_, target, gc, image_, left, top, x, y, w, h, False);
    else
        XPutImage(display_, target, gc, image_, left, top, x, y, w, h);
}

}  // namespace forms::x11
