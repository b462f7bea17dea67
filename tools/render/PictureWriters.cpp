/*
 * Turns a frame picture into the bytes of a PPM or BMP file; WritePicture chooses the writer and
 * hands PNG on to WritePng. The writers here send a header, then one row at a time from a single
 * reused buffer. They return false at the first failed Write, so the sink may by then hold part of
 * a file.
 */
#include "tools/render/PictureWriters.h"

#include <string>

namespace render {

namespace {

// Only the low 16 bits are kept, which PutLe32 relies on when it passes its whole value:
// 0x12345678 is stored as 78 56 34 12.
void PutLe16(std::uint8_t* at, std::uint32_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

void PutLe32(std::uint8_t* at, std::uint32_t value) {
    PutLe16(at, value);
    PutLe16(at + 2, value >> 16);
}

}  // namespace

bool MemorySink::Write(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
    return true;
}

bool WritePpm(const engine::FramePicture& picture, ByteSink& sink) {
    const int w = picture.Width(), h = picture.Height();
    const std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
    if (!sink.Write(header.data(), header.size())) return false;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(w) * 3);
    for (int r = 0; r < h; ++r) {
        const std::uint8_t* px = picture.ScanLine(r);
        for (int j = 0; j < w; ++j) {
            // The outer two bytes trade places, since PPM wants red first; green stays in the
            // middle.
            row[3 * j] = px[3 * j + 2];
            row[3 * j + 1] = px[3 * j + 1];
            row[3 * j + 2] = px[3 * j];
        }
        if (!sink.Write(row.data(), row.size())) return false;
    }
    return true;
}

bool WriteBmp(const engine::FramePicture& picture, ByteSink& sink) {
    const int w = picture.Width(), h = picture.Height();
    const std::size_t stride = static_cast<std::size_t>(engine::PaddedStride(w));
    // At a side of 20000 pixels, the command line's limit, this is 60000 * 20000 = 1200000000
    // bytes, which fits the 32-bit size fields.
    const std::uint32_t imageSize = static_cast<std::uint32_t>(stride * static_cast<std::size_t>(h));
    std::uint8_t header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    PutLe32(header + 2, 54 + imageSize);  // file size
    PutLe32(header + 10, 54);             // offset of the pixels
    PutLe32(header + 14, 40);             // size of the info header
    PutLe32(header + 18, static_cast<std::uint32_t>(w));
    PutLe32(header + 22, static_cast<std::uint32_t>(h));  // positive: rows bottom first
    PutLe16(header + 26, 1);                              // planes
    PutLe16(header + 28, 24);                             // bits per pixel
    PutLe32(header + 30, 0);                              // uncompressed
    PutLe32(header + 34, imageSize);
    PutLe32(header + 38, 2835);  // 72 dots per inch
    PutLe32(header + 42, 2835);
    if (!sink.Write(header, sizeof header)) return false;
    // The picture's own padding bytes are never written by the engine, so the
    // row is copied and padded with zeros here.
    std::vector<std::uint8_t> row(stride, 0);
    for (int r = h - 1; r >= 0; --r) {
        const std::uint8_t* px = picture.ScanLine(r);
        // Only the 3 * w pixel bytes are overwritten, so the zeros behind them last from row to
        // row: a width of 5 gives 15 bytes and one zero.
        std::copy(px, px + static_cast<std::size_t>(w) * 3, row.begin());
        if (!sink.Write(row.data(), row.size())) return false;
    }
    return true;
}

bool WritePicture(PictureFormat format, const engine::FramePicture& picture, ByteSink& sink) {
    switch (format) {
        case PictureFormat::Ppm: return WritePpm(picture, sink);
        case PictureFormat::Bmp: return WriteBmp(picture, sink);
        case PictureFormat::Png: return WritePng(picture, sink);
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

}  // namespace render
