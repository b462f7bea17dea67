#include "platform/wayland/Buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <new>
#include <string>

#include "base/RowLayout.h"
#include "platform/ErrorPolicy.h"
#include "platform/posix/Desktop.h"

namespace forms::wayland {

namespace {

EOutOfMemory NoMemory(int width, int height, const char* what) {
    return EOutOfMemory("not enough memory for a " + std::to_string(width) + "x" + std::to_string(height) + " " + what);
}

std::uint8_t* NewBytes(std::size_t bytes, int width, int height) {
    auto* p = new (std::nothrow) std::uint8_t[bytes];
    if (!p) throw NoMemory(width, height, "picture");
    return p;
}

}  // namespace

TWlBitmap::TWlBitmap(int width, int height)
    : TPicture(width, height), rows_(NewBytes(static_cast<std::size_t>(Stride()) * height, width, height)) {}

TPixelRows TWlBitmap::ShownMemory() {
    const std::ptrdiff_t stride = base::PaddedStride(Width(), base::PixelFormat::Bgrx32);
    if (!shown_) shown_.reset(NewBytes(static_cast<std::size_t>(stride) * Height(), Width(), Height()));
    return {shown_.get(), stride};
}

TColor TWlBitmap::SolidColor(TColor color) const { return posix::RgbOf(color); }

TWlBuffer::TWlBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height) {
    bytes_ = static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(height);
    const int fd = memfd_create("veltrane-buffer", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(bytes_)) != 0) {
        if (fd >= 0) close(fd);
        throw NoMemory(width, height, "buffer");
    }
    void* data = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) {
        close(fd);
        throw NoMemory(width, height, "buffer");
    }
    data_ = static_cast<std::uint8_t*>(data);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes_));
    buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(Stride()),
                                        WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener kListener = {[](void* self, wl_buffer*) { static_cast<TWlBuffer*>(self)->busy = false; }};
    wl_buffer_add_listener(buffer_, &kListener, this);
}

TWlBuffer::~TWlBuffer() {
    wl_buffer_destroy(buffer_);
    munmap(data_, bytes_);
}

}  // namespace forms::wayland
