#pragma once
// The engine's own view of the path choice made through Paths.h.
#include "engine/Kernels.h"

namespace engine {

// The kernels of the active path, or nullptr for the reference path.
const KernelSet* ActiveKernels();
// The kernels of a vector path by name ("sse2", "avx2", "avx512"), or
// nullptr when the name is unknown or the processor cannot run it.
const KernelSet* KernelsNamed(const char* name);

}  // namespace engine
