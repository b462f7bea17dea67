#include "engine/FrameCache.h"

#include <lz4.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "engine/BitCast.h"

namespace engine {

namespace {

constexpr std::size_t kAlign = 8;

std::size_t AlignUp(std::size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }

// A step is kept unpacked, to be replayed where it lies, while the room left
// would hold this many more of it: where room is short, packing keeps more.
constexpr std::size_t kUnpackedStepRoom = 64;

}  // namespace

FrameKey FrameKey::Of(float re, float im, float stepX, float stepY, int width, int height) {
    return FrameKey{BitCast<std::uint32_t>(re), BitCast<std::uint32_t>(im), BitCast<std::uint32_t>(stepX),
                    BitCast<std::uint32_t>(stepY), width, height};
}

bool FrameKey::operator==(const FrameKey& other) const {
    return re == other.re && im == other.im && stepX == other.stepX && stepY == other.stepY &&
           width == other.width && height == other.height;
}

// An entry in the arena: this header, then the packed bytes, then padding to
// the next header. A map's entry has its key; a step's, the keys of the map
// it starts from and of the one it leads to.
struct FrameCache::Entry {
    FrameKey key;
    FrameKey from;
    std::uint32_t step;  // 0 for a map
    std::uint32_t unpacked;  // the bytes as they were given, not packed
    std::uint32_t packedBytes;
    std::uint32_t rawBytes;

    const char* Packed() const { return reinterpret_cast<const char*>(this + 1); }
    std::size_t Span() const { return AlignUp(sizeof(Entry) + packedBytes); }
};

void FrameCache::Reserve(std::size_t budget) {
    Clear();
    hits_ = 0;
    if (budget == budget_ && (arena_ || budget == 0)) return;
    arena_.Release();
    budget_ = 0;
    // The system hands out the pages as they are first written, so an arena
    // that never fills costs only its address space. What the system cannot
    // give is asked for again at half the size; an arena that would leave no
    // room beside it is given back too. Without one the cache holds nothing
    // and every frame is computed.
    for (std::size_t size = budget; size > 0; size = size / 2 >= kSmallestArena ? size / 2 : 0) {
        if (arena_.Take(size) && std::unique_ptr<std::uint8_t[]>(new (std::nothrow) std::uint8_t[kSpareRoom])) {
            budget_ = size;
            return;
        }
        arena_.Release();
    }
}

void FrameCache::Clear() {
    used_ = 0;
    entries_ = 0;
    steps_ = 0;
    full_ = false;
    stepsFull_ = false;
    findIndex_ = 0;
    findAt_ = 0;
}

const FrameCache::Entry* FrameCache::Find(const FrameKey& key, const FrameKey* from) const {
    // The animation asks for its entries in the order they were stored, so
    // the search starts at the last one found (asked for again, it is found
    // at once) and wraps round.
    const int count = entries_ + steps_;
    if (findIndex_ >= count) findIndex_ = 0, findAt_ = 0;
    int index = findIndex_;
    std::size_t at = findAt_;
    for (int i = 0; i < count; ++i) {
        const Entry* entry = reinterpret_cast<const Entry*>(arena_.Data() + at);
        if (entry->key == key && (from ? entry->step != 0 && entry->from == *from : entry->step == 0)) {
            findIndex_ = index;
            findAt_ = at;
            return entry;
        }
        at += entry->Span();
        if (++index == count) index = 0, at = 0;
    }
    return nullptr;
}

// Maps are always packed; RestoreStep hands out an unpacked step in place.
bool FrameCache::Unpack(const Entry& entry, std::uint8_t* out, std::size_t bytes) {
    const int got = LZ4_decompress_safe(entry.Packed(), reinterpret_cast<char*>(out),
                                        static_cast<int>(entry.packedBytes), static_cast<int>(bytes));
    if (got < 0 || static_cast<std::size_t>(got) != entry.rawBytes) return false;
    ++hits_;
    return true;
}

bool FrameCache::Restore(const FrameKey& key, std::uint8_t* cells, std::size_t bytes) {
    const Entry* entry = Find(key, nullptr);
    return entry && entry->rawBytes == bytes && Unpack(*entry, cells, bytes);
}

const std::uint8_t* FrameCache::RestoreStep(const FrameKey& from, const FrameKey& to, std::uint8_t* out,
                                            std::size_t capacity, std::size_t* bytes) {
    const Entry* entry = Find(to, &from);
    if (!entry) return nullptr;
    if (entry->unpacked) {
        ++hits_;
        *bytes = entry->rawBytes;
        return reinterpret_cast<const std::uint8_t*>(entry->Packed());
    }
    if (entry->rawBytes > capacity || !Unpack(*entry, out, entry->rawBytes)) return nullptr;
    *bytes = entry->rawBytes;
    return out;
}

bool FrameCache::Add(const FrameKey& key, const FrameKey* from, const std::uint8_t* bytes, std::size_t size) {
    if (size > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE) || budget_ - used_ < sizeof(Entry) + 1) return false;
    std::size_t room = budget_ - used_ - sizeof(Entry);
    if (room > static_cast<std::size_t>(INT_MAX)) room = INT_MAX;
    Entry* entry = reinterpret_cast<Entry*>(arena_.Data() + used_);
    // A step packs to about two thirds: where room is plenty, unpacking it
    // for every frame would cost more than the room it saves.
    const bool unpacked = from && room / kUnpackedStepRoom >= size;
    // LZ4 stops, returning 0, rather than write past room.
    const int packed = unpacked ? static_cast<int>(size)
                                : LZ4_compress_default(reinterpret_cast<const char*>(bytes),
                                                       reinterpret_cast<char*>(entry + 1), static_cast<int>(size),
                                                       static_cast<int>(room));
    if (packed <= 0 && size > 0) return false;
    if (unpacked && size > 0) std::memcpy(entry + 1, bytes, size);
    entry->key = key;
    entry->from = from ? *from : key;
    entry->step = from ? 1 : 0;
    entry->unpacked = unpacked ? 1 : 0;
    entry->packedBytes = static_cast<std::uint32_t>(packed);
    entry->rawBytes = static_cast<std::uint32_t>(size);
    // The padding of the last entry may reach past the budget; nothing is
    // written there, and the next entry finds no room.
    const std::size_t span = entry->Span();
    used_ = budget_ - used_ < span ? budget_ : used_ + span;
    ++(from ? steps_ : entries_);
    return true;
}

bool FrameCache::Store(const FrameKey& key, const std::uint8_t* cells, std::size_t bytes) {
    if (full_) return false;
    if (Find(key, nullptr)) return true;
    if (!Add(key, nullptr, cells, bytes)) full_ = true;
    return !full_;
}

bool FrameCache::StoreStep(const FrameKey& from, const FrameKey& to, const std::uint8_t* step, std::size_t bytes) {
    if (full_ || stepsFull_) return false;
    if (Find(to, &from)) return true;
    if (!Add(to, &from, step, bytes)) stepsFull_ = true;
    return !stepsFull_;
}

std::size_t CacheBudgetFromText(const std::string& text) {
    if (text == "on") return FrameCache::kDefaultBudget;
    if (text == "off") return 0;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    const std::string rest = text.substr(digits);
    std::size_t shift = 0;
    if (rest == "K" || rest == "k")
        shift = 10;
    else if (rest == "M" || rest == "m")
        shift = 20;
    else if (rest == "G" || rest == "g")
        shift = 30;
    else if (!rest.empty())
        shift = 64;
    errno = 0;
    const unsigned long long n = digits > 0 ? std::strtoull(text.c_str(), nullptr, 10) : 0;
    const unsigned long long limit = static_cast<unsigned long long>(SIZE_MAX) >> (shift < 64 ? shift : 0);
    if (digits == 0 || shift == 64 || errno == ERANGE || n > limit)
        throw std::invalid_argument("expected on, off or a budget in bytes with K, M or G, such as 16M");
    return static_cast<std::size_t>(n) << shift;
}


}  // namespace engine
