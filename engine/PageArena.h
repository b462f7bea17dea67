#pragma once
// Memory taken from the system's pages rather than from the heap: address
// space only until it is written, given back whole. A heap that checks every
// byte (the sanitized build) would otherwise write its bookkeeping for all of
// a budget the size of the machine's free memory, on taking it and again on
// giving it back. One page past the end faults on any access, so an overrun
// ends the program at once in every build.
#include <cstddef>
#include <cstdint>

namespace engine {

class PageArena {
public:
    PageArena() = default;
    ~PageArena() { Release(); }
    PageArena(const PageArena&) = delete;
    PageArena& operator=(const PageArena&) = delete;

    // Gives back what is held and takes size bytes (more than 0): true, or
    // false holding nothing when the system will not commit that much.
    bool Take(std::size_t size);
    void Release();

    std::uint8_t* Data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    std::uint8_t* data_ = nullptr;
    std::size_t mapped_ = 0;  // the pages asked for, the guard page included
};

}  // namespace engine
