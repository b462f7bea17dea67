#include "main/ThrowSite.h"

#include <cstddef>
#include <typeinfo>

namespace {

struct TThrowRecord {
    const void* object = nullptr;
    const void* site = nullptr;
};

// The last few throws: an error being reported may have caused others to be
// thrown and caught while the stack unwound.
constexpr std::size_t kRecords = 16;
thread_local TThrowRecord records[kRecords];
thread_local std::size_t next = 0;
thread_local std::size_t count = 0;

}  // namespace

extern "C" {

[[noreturn]] void __real___cxa_throw(void* object, std::type_info* type, void (*destructor)(void*));

// The return address is the code right after the throw in the function that threw.
[[noreturn]] __attribute__((noinline)) void __wrap___cxa_throw(void* object, std::type_info* type,
                                                                void (*destructor)(void*)) {
    records[next] = {object, __builtin_return_address(0)};
    next = (next + 1) % kRecords;
    if (count < kRecords) ++count;
    __real___cxa_throw(object, type, destructor);
}

}  // extern "C"

const void* ThrowSite(const void* object) {
    if (count == 0) return nullptr;
    for (std::size_t k = 1; k <= count; ++k) {
        const TThrowRecord& r = records[(next + kRecords - k) % kRecords];
        if (object != nullptr && r.object == object) return r.site;
    }
    return records[(next + kRecords - 1) % kRecords].site;
}
