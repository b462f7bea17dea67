#pragma once
// Writers of a frame picture (rows top first, blue-green-red pixels) into the
// usual picture files. They stream row by row into a ByteSink, so a picture
// never exists twice in memory.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/FramePicture.h"
#include "tools/render/OutputPattern.h"

namespace render {

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // False when the bytes could not be written (disk full, I/O error).
    virtual bool Write(const void* data, std::size_t size) = 0;
};

class MemorySink : public ByteSink {
public:
    bool Write(const void* data, std::size_t size) override;
    std::vector<std::uint8_t> bytes;
};

// Binary P6: "P6\n<w> <h>\n255\n", then red, green, blue per pixel.
bool WritePpm(const engine::FramePicture& picture, ByteSink& sink);
// 24-bit uncompressed BMP: 54-byte headers, rows bottom first, each padded
// with zero bytes to a multiple of four.
bool WriteBmp(const engine::FramePicture& picture, ByteSink& sink);
// 8-bit RGB PNG through libpng; only where the build has it.
bool WritePng(const engine::FramePicture& picture, ByteSink& sink);
bool PngAvailable();

bool WritePicture(PictureFormat format, const engine::FramePicture& picture, ByteSink& sink);

}  // namespace render
