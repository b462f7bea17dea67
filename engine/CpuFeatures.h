#pragma once
// What the processor and the operating system let the vector kernels use.
namespace engine {

struct CpuFeatures {
    bool avx2 = false;    // AVX2, FMA and POPCNT, with the AVX state saved by the system
    bool avx512 = false;  // the above plus AVX-512 F, DQ, BW and VL, with their state saved
};

// Asks the processor (cpuid) and the system (xgetbv) once; the answer is kept.
const CpuFeatures& DetectCpuFeatures();

}  // namespace engine
