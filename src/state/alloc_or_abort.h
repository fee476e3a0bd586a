// The allocation whose failure ends the program.
#pragma once

#include <cstddef>

namespace velmora::settings {

// What ends the program in order when the heap is dry: the shell installs
// its exit (save what can be saved, post the quit). Until then, and after
// SetOutOfMemoryHandler(nullptr), the quit message is posted with nothing
// saved.
using OutOfMemoryHandler = void (*)();
// The exit code of the quit that ends the program in order.
inline constexpr int kOrderlyExitCode = 0;
void SetOutOfMemoryHandler(OutOfMemoryHandler handler);

// The out-of-memory path, for AllocOrAbort and for a heap found dry
// elsewhere (the settings store): marks the end begun on the platform (no
// window or dialog opens from here on), shows "There is not enough memory,
// aborting" and runs the out-of-memory handler. A failure while settings
// load marks the load cut short, so that nothing is written back. The upper
// layer installs it as the platform's out-of-memory end, so that an
// allocation that throws takes it too.
void ReportOutOfMemory();

// Returns an uninitialised heap block, or, when the heap is dry, takes the
// out-of-memory path and returns nullptr. The caller never uses a missing
// block.
void* AllocOrAbort(std::size_t bytes);

}  // namespace velmora::settings
