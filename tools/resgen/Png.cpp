/*
 * Builds a PNG in memory by appending to one byte vector. EncodePng gathers the header fields and
 * the filtered rows in separate buffers, and Chunk frames each with length, type and checksum. The
 * order signature, IHDR, IDAT, IEND is required by the format.
 */
#include "tools/resgen/Png.h"

#include <string>

#include "tools/resgen/Deflate.h"

namespace resgen {

namespace {

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// The length counts the body alone, while the CRC covers type and body, hence start is taken after
// the length. Exactly four characters of type are read.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    PutBig32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const resources::Picture& picture) {
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(picture.width));
    PutBig32(header, static_cast<std::uint32_t>(picture.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, standard filters, no interlace
    Chunk(out, "IHDR", header);

    // Each row: filter 1 (difference to the pixel on the left), then RGBA.
    std::vector<std::uint8_t> rows;
    rows.reserve(static_cast<std::size_t>(picture.height) * (1 + 4 * picture.width));
    for (int r = 0; r < picture.height; ++r) {
        rows.push_back(1);
        // Reset for every row, since the filter takes the pixel before the first as zero.
        std::uint8_t left[4] = {0, 0, 0, 0};
        for (int j = 0; j < picture.width; ++j) {
            const std::uint8_t* px = picture.Pixel(j, r);
            // Pixel bytes are stored blue first, so red and blue swap here.
            const std::uint8_t rgba[4] = {px[2], px[1], px[0], 255};
            for (int k = 0; k < 4; ++k) {
                // Differences wrap modulo 256: 10 after 250 is stored as 16.
                rows.push_back(static_cast<std::uint8_t>(rgba[k] - left[k]));
                left[k] = rgba[k];
            }
        }
    }
    Chunk(out, "IDAT", ZlibCompress(rows));
    Chunk(out, "IEND", {});
    return out;
}

}  // namespace resgen
