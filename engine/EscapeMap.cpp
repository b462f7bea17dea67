/*
 * Allocates and frees the map's zeroed cells, keeping the size at 0 x 0 while there are none.
 */
#include "engine/EscapeMap.h"

#include <new>
#include <stdexcept>
#include <string>

#include "engine/OutOfMemory.h"

namespace engine {

void TEscapeMap::Create(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("the escape map needs a positive size, not " + size);
    // Freed first, so old and new cells never need memory together; a failed allocation leaves the
    // map empty.
    Release();
    try {
        cells_.reset(new std::uint8_t[static_cast<std::size_t>(width) * static_cast<std::size_t>(height)]());
    } catch (const std::bad_alloc&) {
        throw OutOfMemory("not enough memory for a " + size + " escape map");
    }
    width_ = width;
    height_ = height;
}

void TEscapeMap::Release() {
    cells_.reset();
    width_ = 0;
    height_ = 0;
}

}  // namespace engine
