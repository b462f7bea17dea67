/*
 * Compresses bytes into a zlib stream and computes the CRC-32 that PNG chunks need. ZlibCompress
 * finds repeats through hash chains over earlier positions and sends literals and matches through
 * Symbol and Match to a BitWriter, which appends to the output vector. The end symbol, the flush
 * and the checksum must follow in that order, because the checksum starts on a whole byte.
 */
#include "tools/resgen/Deflate.h"

#include <algorithm>
#include <array>

namespace resgen {

namespace {

// Writes bits least significant first, as deflate packs them.
class BitWriter {
public:
    explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void Bits(std::uint32_t value, int count) {
        for (int k = 0; k < count; ++k) Bit((value >> k) & 1);
    }
    // Huffman codes go most significant bit first.
    void Code(std::uint32_t code, int length) {
        for (int k = length - 1; k >= 0; --k) Bit((code >> k) & 1);
    }
    void Flush() {
        // A partly filled byte goes out with zeros in its unused high bits; on a byte boundary
        // nothing is added. Bit also calls this for each full byte.
        if (used_ > 0) out_.push_back(current_);
        current_ = 0, used_ = 0;
    }

private:
    void Bit(std::uint32_t b) {
        current_ = static_cast<std::uint8_t>(current_ | (b << used_));
        if (++used_ == 8) Flush();
    }
    std::vector<std::uint8_t>& out_;
    std::uint8_t current_ = 0;
    int used_ = 0;
};

// The fixed literal/length code of RFC 1951, 3.2.6.
void Symbol(BitWriter& w, int symbol) {
    // The ranges differ in code length: symbol 65 becomes 0x71 in 8 bits, 200 becomes 0x1C8 in 9,
    // and 256 becomes 0 in 7.
    if (symbol < 144) w.Code(0x30 + symbol, 8);
    else if (symbol < 256) w.Code(0x190 + symbol - 144, 9);
    else if (symbol < 280) w.Code(symbol - 256, 7);
    else w.Code(0xC0 + symbol - 280, 8);
}

constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{1,   2,   3,   4,    5,    7,    9,    13,   17,    25,
                                            33,  49,  65,  97,   129,  193,  257,  385,  513,   769,
                                            1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Needs a length of 3 to 258 and a distance of 1 to 32768, so that both searches stop inside their
// tables. Length 20 has base 19 at index 12: symbol 269, then 1 in 2 extra bits. Distance 100 has
// base 97 at index 13: code 13, then 3 in 5 extra bits.
void Match(BitWriter& w, int length, int distance) {
    int l = 28;
    while (kLengthBase[l] > length) --l;
    Symbol(w, 257 + l);
    w.Bits(static_cast<std::uint32_t>(length - kLengthBase[l]), kLengthExtra[l]);
    int d = 29;
    while (kDistanceBase[d] > distance) --d;
    w.Code(static_cast<std::uint32_t>(d), 5);
    w.Bits(static_cast<std::uint32_t>(distance - kDistanceBase[d]), kDistanceExtra[d]);
}

constexpr int kWindow = 32768, kMinMatch = 3, kMaxMatch = 258, kChainSteps = 128;
constexpr int kHashBits = 15;

std::uint32_t Hash(const std::uint8_t* p) {
    // Reads three bytes. The mask drops the top bits of the first, so different triples can share
    // a value; the search compares the bytes themselves, so a collision costs only time.
    return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & ((1u << kHashBits) - 1);
}

std::uint32_t Adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        // Reducing at each step keeps both sums below 65536, so b fits the upper half of the
        // result.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

}  // namespace

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
    // Inverted here and again on return, so the result for one piece can be passed in as crc to
    // continue with the next.
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // The subtraction gives all ones when the low bit is set and zero otherwise, which applies
        // the polynomial without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

std::vector<std::uint8_t> ZlibCompress(const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{0x78, 0x01};  // deflate, 32 KiB window, no dictionary
    BitWriter w(out);
    w.Bits(1, 1);  // the final block
    w.Bits(1, 2);  // fixed codes

    const int n = static_cast<int>(data.size());
    // head holds the latest position for a hash, previous the one before it with the same hash; -1
    // ends a chain.
    std::vector<int> head(1u << kHashBits, -1), previous(static_cast<std::size_t>(n), -1);
    auto insert = [&](int at) {
        if (at + kMinMatch > n) return;
        const std::uint32_t h = Hash(&data[at]);
        previous[at] = head[h];
        head[h] = at;
    };
    for (int i = 0; i < n;) {
        int bestLength = 0, bestDistance = 0;
        if (i + kMinMatch <= n) {
            const int limit = std::min(kMaxMatch, n - i);
            // Position i is not inserted yet, so a candidate lies before it and the distance is at
            // least 1.
            int candidate = head[Hash(&data[i])];
            for (int steps = 0; candidate >= 0 && i - candidate <= kWindow && steps < kChainSteps; ++steps) {
                int length = 0;
                while (length < limit && data[candidate + length] == data[i + length]) ++length;
                // Chains run from near to far, so the strict comparison keeps the shortest
                // distance among equal lengths. A match may run into the bytes it produces: "aaaa"
                // becomes one literal and a match of length 3 at distance 1.
                if (length > bestLength) bestLength = length, bestDistance = i - candidate;
                if (length == limit) break;
                candidate = previous[candidate];
            }
        }
        if (bestLength >= kMinMatch) {
            Match(w, bestLength, bestDistance);
            // Positions inside the match are entered too, so later matches can start there.
            for (int k = 0; k < bestLength; ++k) insert(i + k);
            i += bestLength;
        } else {
            Symbol(w, data[i]);
            insert(i);
            ++i;
        }
    }
    Symbol(w, 256);  // end of block
    w.Flush();
    const std::uint32_t adler = Adler32(data);
    // The checksum goes out high byte first.
    for (int k = 3; k >= 0; --k) out.push_back(static_cast<std::uint8_t>(adler >> (8 * k)));
    return out;
}

}  // namespace resgen
