/*
 * Holds a bitmap's pixels and the shared-memory buffers a surface shows. A bitmap with a home asks
 * that surface for a buffer to live in, and in_ remembers which one; without a home, or when no
 * buffer can be had, the 32-bit picture lives in own_. A buffer records for each row which pixels
 * it has fallen behind on, and its busy flag is cleared by the compositor's release event.
 */
#include "platform/wayland/Buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "base/RowLayout.h"
#include "platform/ErrorPolicy.h"
#include "platform/posix/Desktop.h"
#include "platform/wayland/Surface.h"

namespace forms::wayland {

namespace {

EOutOfMemory NoMemory(int width, int height, const char* what) {
    return EOutOfMemory("not enough memory for a " + std::to_string(width) + "x" + std::to_string(height) + " " + what);
}

std::uint8_t* NewBytes(std::size_t bytes, int width, int height) {
    // The nothrow form gives null, which becomes an error naming the picture's size. The bytes are
    // left uninitialised.
    auto* p = new (std::nothrow) std::uint8_t[bytes];
    if (!p) throw NoMemory(width, height, "picture");
    return p;
}

}  // namespace

TWlBitmap::TWlBitmap(int width, int height)
    : TPicture(width, height), rows_(NewBytes(static_cast<std::size_t>(Stride()) * height, width, height)) {}

TWlBitmap::~TWlBitmap() {
    // The home is told, so that it keeps no pointer to a destroyed bitmap.
    if (home_) home_->Forget(*this);
}

void TWlBitmap::LeaveHome() {
    // Must come before in_ is cleared: the shown rows still lie in that buffer's memory, which is
    // about to go.
    if (in_ && InShownMemory()) TakeBackShown();
    in_ = nullptr;
    home_ = nullptr;
}

// The whole picture is written there next (TPicture carries it over).
TPixelRows TWlBitmap::ShownMemory() {
    if (home_) {
        in_ = home_->BufferForWhole();
        if (in_) return {in_->Row(0), in_->Stride()};
    }
    in_ = nullptr;
    const std::ptrdiff_t stride = base::PaddedStride(Width(), base::PixelFormat::Bgrx32);
    // Made once and kept, so moving between buffers and own memory does not allocate again.
    if (!own_) own_.reset(NewBytes(static_cast<std::size_t>(stride) * Height(), Width(), Height()));
    return {own_.get(), stride};
}

TPixelRows TWlBitmap::Relocate(const TPixelRows& shown) {
    if (!home_) return shown;
    if (TWlBuffer* next = home_->BufferToPaint(in_, shown)) {
        in_ = next;
        return {next->Row(0), next->Stride()};
    }
    // Outside any buffer the picture is already in memory the compositor does not read, so it can
    // be painted where it is.
    if (!in_) return shown;
    // Every buffer held, the one the picture is in too: it moves into
    // memory of its own, where it can be written.
    const std::ptrdiff_t stride = base::PaddedStride(Width(), base::PixelFormat::Bgrx32);
    if (!own_) own_.reset(NewBytes(static_cast<std::size_t>(stride) * Height(), Width(), Height()));
    // Row by row, because the two strides need not match; 4 bytes a pixel.
    for (int r = 0; r < Height(); ++r)
        std::memcpy(own_.get() + r * stride, shown.top + r * shown.stride, static_cast<std::size_t>(Width()) * 4);
    in_ = nullptr;
    return {own_.get(), stride};
}

TColor TWlBitmap::SolidColor(TColor color) const { return posix::RgbOf(color); }

TWlBuffer::TWlBuffer(wl_shm* shm, int width, int height) : width_(width), height_(height) {
    bytes_ = static_cast<std::size_t>(Stride()) * static_cast<std::size_t>(height);
    const int fd = memfd_create("veltrane-buffer", MFD_CLOEXEC);
    // The new file is empty; it must be given its size before the mapping is touched, as access
    // past its end would raise SIGBUS.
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
    // The buffer keeps the pool's memory alive, and the mapping does not need the descriptor, so
    // both can go at once.
    wl_shm_pool_destroy(pool);
    close(fd);
    static const wl_buffer_listener kListener = {[](void* self, wl_buffer*) { static_cast<TWlBuffer*>(self)->busy = false; }};
    // The listener keeps this address, so the buffer must not move while it lives.
    wl_buffer_add_listener(buffer_, &kListener, this);
    // Fresh file memory reads as zeros, which is black in XRGB8888, so a new buffer starts with
    // nothing missed.
    ClearMissed();
}

void TWlBuffer::Miss(const std::vector<TRowSpan>& rows) {
    // A span runs from first up to but not including last, and is empty when first >= last. One
    // span is kept per row: {10, 20} joined with {40, 50} becomes {10, 50}, which rewrites the gap
    // too but loses nothing.
    for (std::size_t r = 0; r < rows.size() && r < missed.size(); ++r) {
        const TRowSpan c = rows[r];
        if (c.first >= c.last) continue;
        TRowSpan& m = missed[r];
        m = m.first >= m.last ? c : TRowSpan{std::min(m.first, c.first), std::max(m.last, c.last)};
    }
}

void TWlBuffer::MissAll() { missed.assign(static_cast<std::size_t>(height_), TRowSpan{0, width_}); }

void TWlBuffer::ClearMissed() { missed.assign(static_cast<std::size_t>(height_), TRowSpan{0, 0}); }

TWlBuffer::~TWlBuffer() {
    // The protocol object goes before the memory behind it is unmapped.
    wl_buffer_destroy(buffer_);
    munmap(data_, bytes_);
}

}  // namespace forms::wayland
