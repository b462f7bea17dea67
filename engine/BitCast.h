#pragma once
// The bits of a value read as another type of the same size, as C++20's
// std::bit_cast does.
#include <cstring>

namespace engine {

template <class To, class From>
To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps the size");
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

}  // namespace engine
