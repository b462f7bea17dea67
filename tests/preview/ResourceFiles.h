/*
 * Loads a whole file from under VELTRANE_SOURCE_DIR as bytes and picks little-endian numbers out
 * of them, throwing when the file cannot be opened or a read runs past its end.
 */
#pragma once
// The checked-in resource files, read straight from the source tree.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace testfiles {

inline std::vector<std::uint8_t> ReadSourceFile(const std::string& relativePath) {
    const std::string path = std::string(VELTRANE_SOURCE_DIR) + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    // The highest byte goes in first: 0x38, 0x01 gives 0x0138, or 312.
    for (int k = size - 1; k >= 0; --k) v = v << 8 | b.at(at + k);
    return v;
}

}  // namespace testfiles
