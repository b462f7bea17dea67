#pragma once
// Removes the temporary output file when the program is interrupted (SIGINT,
// SIGTERM), so that a killed run leaves no half-written file behind. There is
// one slot: veltrane-render writes one file at a time.
namespace render {

// Installs the handlers; the program then ends by the same signal.
void RemoveTemporaryOnInterrupt();

// The file to remove if a signal comes now; nullptr for none. The name is
// copied, so the caller's string may change afterwards.
void SetInterruptedTemporary(const char* name);

}  // namespace render
