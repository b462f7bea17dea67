/*
 * Combines cpuid's instruction bits with the register state the system has enabled, so that a
 * vector path is offered only when both allow it.
 */
#include "engine/CpuFeatures.h"

#include <cpuid.h>

namespace engine {

namespace {

unsigned long long ExtendedControlRegister0() {
    unsigned eax, edx;
    __asm__ __volatile__("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
    return (static_cast<unsigned long long>(edx) << 32) | eax;
}

CpuFeatures Detect() {
    CpuFeatures f;
    unsigned a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return f;
    const bool fma = c & (1u << 12), popcnt = c & (1u << 23), osxsave = c & (1u << 27), avx = c & (1u << 28);
    // xgetbv faults unless the system has set OSXSAVE, so this test must come before XCR0 is read.
    if (!(osxsave && avx)) return f;
    const unsigned long long xcr0 = ExtendedControlRegister0();
    const bool ymmState = (xcr0 & 0x6) == 0x6;            // SSE and AVX state
    const bool zmmState = (xcr0 & 0xE6) == 0xE6;          // plus opmask and upper ZMM state
    // Overwrites a to d, so the leaf 1 bits are taken out above, before this call.
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return f;
    const bool avx2 = b & (1u << 5);
    const bool avx512 = (b & (1u << 16)) && (b & (1u << 17)) && (b & (1u << 30)) && (b & (1u << 31));
    f.avx2 = ymmState && avx2 && fma && popcnt;
    f.avx512 = f.avx2 && zmmState && avx512;
    return f;
}

}  // namespace

const CpuFeatures& DetectCpuFeatures() {
    static const CpuFeatures features = Detect();
    return features;
}

}  // namespace engine
