// PNG output through libpng (Linux builds).
#include <png.h>

#include <csetjmp>

#include "tools/render/PictureWriters.h"

namespace render {

namespace {

void SinkWrite(png_structp png, png_bytep data, png_size_t size) {
    auto* sink = static_cast<ByteSink*>(png_get_io_ptr(png));
    if (!sink->Write(data, size)) png_error(png, "write failed");
}

void SinkFlush(png_structp) {}

// Quiet handlers: the program reports a failed write itself, on one line.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp, so this frame holds nothing that needs a
// destructor.
bool WriteRows(png_structp png, png_infop info, const engine::FramePicture& picture, ByteSink& sink) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &sink, SinkWrite, SinkFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_bgr(png);  // the picture's pixels are blue, green, red
    for (int r = 0; r < picture.Height(); ++r) png_write_row(png, picture.ScanLine(r));
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool PngAvailable() { return true; }

bool WritePng(const engine::FramePicture& picture, ByteSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    const bool ok = info != nullptr && WriteRows(png, info, picture, sink);
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace render
