#pragma once
// The embedded picture MINIBMP, the same on every platform: the preview
// stretches it over the host's window, the setup dialog shows it as its logo.
#include <cstddef>
#include <cstdint>

#include "resources/Picture.h"

namespace resources {

constexpr int kMiniPictureWidth = 152;
constexpr int kMiniPictureHeight = 112;

// MINIBMP as stored: a packed DIB of 51112 bytes (header, then the rows
// bottom first). Compiled into the program.
struct ByteView {
    const std::uint8_t* data;
    std::size_t size;
};
ByteView MiniPictureDib();

// MINIBMP's pixels, rows from the top, blue-green-red; decoded once.
const Picture& MiniPicture();

}  // namespace resources
