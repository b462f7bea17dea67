#include "engine/PageArena.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace engine {

namespace {

std::size_t PageSize() {
#ifdef _WIN32
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    const long size = sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
#endif
}

}  // namespace

bool PageArena::Take(std::size_t size) {
    Release();
    const std::size_t page = PageSize();
    if (size == 0 || size > SIZE_MAX - 2 * page) return false;
    const std::size_t usable = (size + page - 1) / page * page;
    const std::size_t mapped = usable + page;
    // One request for all of it, which the system counts as it would a heap
    // block (and refuses at once when it is beyond what it can commit), then
    // the last page closed to every access.
#ifdef _WIN32
    void* base = VirtualAlloc(nullptr, mapped, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!base) return false;
    DWORD was;
    if (!VirtualProtect(static_cast<std::uint8_t*>(base) + usable, page, PAGE_NOACCESS, &was)) {
        VirtualFree(base, 0, MEM_RELEASE);
        return false;
    }
#else
    void* base = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return false;
    if (mprotect(static_cast<std::uint8_t*>(base) + usable, page, PROT_NONE) != 0) {
        munmap(base, mapped);
        return false;
    }
#endif
    data_ = static_cast<std::uint8_t*>(base);
    mapped_ = mapped;
    return true;
}

void PageArena::Release() {
    if (!data_) return;
#ifdef _WIN32
    VirtualFree(data_, 0, MEM_RELEASE);
#else
    munmap(data_, mapped_);
#endif
    data_ = nullptr;
    mapped_ = 0;
}

}  // namespace engine
