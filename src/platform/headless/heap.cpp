/*
 * Backs the platform heap with malloc and free, counting live blocks and letting tests inject
 * allocation failures through a countdown or an admission callback; the callback is asked first,
 * so a refused allocation spends none of the allowed count.
 */
#include <cstdlib>

#include "platform/headless/headless.h"
#include "platform/memory.h"

namespace velmora::platform {
namespace {

int allowed_allocations = -1;  // -1: no fault injected
long live_blocks = 0;
headless::HeapAdmission admission = nullptr;

}  // namespace

void* HeapAllocate(std::size_t bytes) {
  if (admission != nullptr && !admission()) return nullptr;
  if (allowed_allocations == 0) return nullptr;
  // With FailHeapAfter(2): 2, then 1, then 0, so the third call fails; -1 never counts down.
  if (allowed_allocations > 0) --allowed_allocations;
  // A zero-byte request takes one byte, so it still yields a block that is counted.
  void* block = std::malloc(bytes == 0 ? 1 : bytes);
  if (block != nullptr) ++live_blocks;
  return block;
}

void HeapRelease(void* block) {
  if (block == nullptr) return;
  --live_blocks;
  std::free(block);
}

namespace headless {

void FailHeapAfter(int allowed) { allowed_allocations = allowed; }
void SetHeapAdmission(HeapAdmission admit) { admission = admit; }
void ResetHeapFaults() {
  allowed_allocations = -1;
  admission = nullptr;
}
long LiveHeapBlocks() { return live_blocks; }

}  // namespace headless
}  // namespace velmora::platform
