#pragma once
// A small zlib stream writer for the icon's PNG image: greedy LZ77 matches
// coded with deflate's fixed Huffman codes. Our own code rather than a
// library's, so that the native and the Windows builds write the same bytes
// and the checked-in icon never depends on a library version.
#include <cstdint>
#include <vector>

namespace resgen {

// A zlib stream (RFC 1950) holding one fixed-code deflate block (RFC 1951).
std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data);

// The checksum of a PNG chunk (CRC-32, polynomial 0xEDB88320).
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);

}  // namespace resgen
