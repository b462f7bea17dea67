// The resource generator's zlib writer, read back by zlib itself: inputs that
// reach the edges of deflate's codes (no data, single bytes, the longest
// match, far matches, bytes that never repeat) come back unchanged.
#include "tools/resgen/Deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <string>

namespace {

std::vector<std::uint8_t> Inflate(const std::vector<std::uint8_t>& stream, std::size_t size) {
    std::vector<std::uint8_t> out(size + 1);
    uLongf length = static_cast<uLongf>(out.size());
    const int result = uncompress(out.data(), &length, stream.data(), static_cast<uLong>(stream.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> Noise(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> data(n);
    for (auto& b : data) b = static_cast<std::uint8_t>(random());
    return data;
}

TEST(ZlibCompress, ZlibReadsBackWhatItWrites) {
    struct Case {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Case> cases = {
        {"empty", {}},
        {"one byte", {42}},
        {"every byte value", {}},
        {"a run longer than the longest match", std::vector<std::uint8_t>(1000, 7)},
        {"noise", Noise(5000, 1)},
    };
    for (int v = 0; v < 256; ++v) cases[2].data.push_back(static_cast<std::uint8_t>(v));
    // A block of noise repeated at distances up to the end of the window, and beyond it.
    for (std::size_t distance : {259u, 4097u, 32768u, 40000u}) {
        auto block = Noise(300, static_cast<unsigned>(distance));
        auto data = block;
        data.resize(distance, 0);
        data.insert(data.end(), block.begin(), block.end());
        cases.push_back({"repeat at distance " + std::to_string(distance), data});
    }
    for (const Case& c : cases) {
        const auto stream = resgen::ZlibCompress(c.data);
        EXPECT_EQ(Inflate(stream, c.data.size()), c.data) << c.name;
    }
}

TEST(ZlibCompress, RepeatsShrink) {
    EXPECT_LT(resgen::ZlibCompress(std::vector<std::uint8_t>(100000, 3)).size(), 1000u);
}

TEST(Crc32, KnownValues) {
    const std::string check = "123456789";
    EXPECT_EQ(resgen::Crc32(reinterpret_cast<const std::uint8_t*>(check.data()), check.size()), 0xCBF43926u);
    const std::uint8_t iend[] = {'I', 'E', 'N', 'D'};
    EXPECT_EQ(resgen::Crc32(iend, 4), 0xAE426082u);
}

}  // namespace
