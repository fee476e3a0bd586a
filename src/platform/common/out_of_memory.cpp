#include <new>

#include "platform/common/out_of_memory.h"
#include "platform/memory.h"
#include "platform/message_loop.h"

namespace velmora::platform {
namespace {

// The exit code of the quit posted when no end is installed or the end
// itself ran out of memory.
constexpr int kBareQuitCode = 0;

OutOfMemoryEnd installed_end = nullptr;
bool begun = false;
bool running = false;

}  // namespace

void SetOutOfMemoryEnd(OutOfMemoryEnd end) { installed_end = end; }

void EndForLackOfMemory() {
  begun = true;
  if (running) return;
  if (installed_end == nullptr) {
    PostQuitMessage(kBareQuitCode);
    return;
  }
  running = true;
  try {
    installed_end();
  } catch (const std::bad_alloc&) {
    PostQuitMessage(kBareQuitCode);
  }
  running = false;
}

void NoteOutOfMemoryEnd() { begun = true; }

bool OutOfMemoryEndBegun() { return begun; }

void ForgetOutOfMemoryEnd() {
  installed_end = nullptr;
  begun = false;
  running = false;
}

}  // namespace velmora::platform
