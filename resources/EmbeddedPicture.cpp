#include "resources/EmbeddedPicture.h"

#include "resources/PackedDib.h"

namespace resources {

// Made at configure time from MINIBMP.dib (see CMakeLists.txt).
extern const std::uint8_t kMiniPictureDibBytes[];
extern const std::size_t kMiniPictureDibSize;

ByteView MiniPictureDib() { return {kMiniPictureDibBytes, kMiniPictureDibSize}; }

const Picture& MiniPicture() {
    static const Picture picture = DecodePackedDib(kMiniPictureDibBytes, kMiniPictureDibSize);
    return picture;
}

}  // namespace resources
