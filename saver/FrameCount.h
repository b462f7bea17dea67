#pragma once
// For measuring the frame rate from outside: when VELTRANE_FRAME_COUNT_FILE
// names a file, the saver writes the number of frames it has shown there
// after every kFrameCountEvery frames and when it closes, so that a measure
// can start and stop on known frames.
#include <cstdint>
#include <string>

// Writes `frames` and a line break to the file named by the variable, if set.
// Returns false when the variable is unset or the file cannot be written.
bool WriteFrameCount(std::uint32_t frames);

// One turn of c round its ellipse.
constexpr std::uint32_t kFrameCountEvery = 80;

// The variable's name.
inline const char* const kFrameCountVariable = "VELTRANE_FRAME_COUNT_FILE";
