/*
 * Builds a Windows icon file in memory: a 6-byte header, a 16-byte directory entry per image, then
 * the image data in the same order. EncodeIcon encodes the images before it writes the directory,
 * since an entry holds the size and offset of its data. EncodeImage picks PNG or DIB by size and
 * throws for sizes that the directory cannot express.
 */
#include "tools/resgen/IconFile.h"

#include <stdexcept>

#include "tools/resgen/Png.h"

namespace resgen {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
}

// One bit per pixel, rounded up to whole 32-bit words: a width of 48 takes 8 bytes, a width of 20
// takes 4.
std::size_t MaskRowBytes(int width) { return ((static_cast<std::size_t>(width) + 31) / 32) * 4; }

// Images of 256 pixels are stored as PNG files; the smaller ones as DIBs.
constexpr int kPngSize = 256;

void PutDib(std::vector<std::uint8_t>& out, const resources::Picture& p) {
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(p.width));
    Put32(out, static_cast<std::uint32_t>(2 * p.height));  // colour rows and mask rows
    Put16(out, 1);
    Put16(out, 32);
    Put32(out, 0);  // no compression
    // Counts the colour rows only. For 48 x 48 that is 9216 bytes; with the 40-byte header and 384
    // mask bytes the DIB has 9640.
    Put32(out, static_cast<std::uint32_t>(p.width * p.height * 4));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (int r = p.height - 1; r >= 0; --r) {  // bottom row first
        const std::uint8_t* px = p.Row(r);
        for (int j = 0; j < p.width; ++j) {
            out.insert(out.end(), px + 3 * j, px + 3 * j + 3);
            out.push_back(255);  // opaque
        }
    }
    out.insert(out.end(), MaskRowBytes(p.width) * p.height, 0);  // mask: every pixel shown
}

std::vector<std::uint8_t> EncodeImage(const resources::Picture& p) {
    if (p.width == kPngSize && p.height == kPngSize) return EncodePng(p);
    // The directory has one byte per side and 0 there means 256, so a side of 0 must not get
    // through.
    if (p.width < 1 || p.width > 255 || p.height < 1 || p.height > 255)
        throw std::invalid_argument("icon images must be 1 to 255 pixels on each side, or 256 x 256");
    std::vector<std::uint8_t> dib;
    PutDib(dib, p);
    return dib;
}

}  // namespace

std::vector<std::uint8_t> EncodeIcon(const std::vector<resources::Picture>& images) {
    std::vector<std::uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // icon, not cursor
    Put16(out, static_cast<std::uint16_t>(images.size()));

    std::vector<std::vector<std::uint8_t>> encoded;
    for (const auto& p : images) encoded.push_back(EncodeImage(p));

    // Offsets count from the start of the file: with eight images the first one begins at 6 + 128
    // = 134.
    std::size_t offset = 6 + 16 * images.size();
    for (std::size_t k = 0; k < images.size(); ++k) {
        const auto& p = images[k];
        out.push_back(static_cast<std::uint8_t>(p.width));   // 256 is written as 0
        out.push_back(static_cast<std::uint8_t>(p.height));
        out.push_back(0);  // no colour table
        out.push_back(0);  // reserved
        Put16(out, 1);     // planes
        Put16(out, 32);    // bits per pixel
        Put32(out, static_cast<std::uint32_t>(encoded[k].size()));
        Put32(out, static_cast<std::uint32_t>(offset));
        offset += encoded[k].size();
    }
    // This must keep the order of the directory, because the offsets were summed in it.
    for (const auto& bytes : encoded) out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

}  // namespace resgen
