/*
 * Writes the frame count to the file named by an environment variable, replacing what it held.
 */
#include "saver/FrameCount.h"

#include <cstdio>
#include <cstdlib>

bool WriteFrameCount(std::uint32_t frames) {
    const char* path = std::getenv(kFrameCountVariable);
    if (!path || !*path) return false;
    std::FILE* f = std::fopen(path, "w");
    if (!f) return false;
    const bool ok = std::fprintf(f, "%lu\n", static_cast<unsigned long>(frames)) > 0;
    // fclose stands first so that the file is closed even when fprintf failed.
    return std::fclose(f) == 0 && ok;
}
