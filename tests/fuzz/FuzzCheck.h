#pragma once
// A model mismatch in a fuzz target: prints what differed and aborts, so
// libFuzzer keeps the input that showed it.
#include <cstdio>
#include <cstdlib>
#include <string>

#define FUZZ_CHECK(condition, what)                                                         \
    do {                                                                                    \
        if (!(condition)) {                                                                 \
            std::fprintf(stderr, "mismatch: %s: %s\n", #condition, std::string(what).c_str()); \
            std::abort();                                                                   \
        }                                                                                   \
    } while (0)
