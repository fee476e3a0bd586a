/*
 * Holds the replaceable out-of-memory handler and the path that runs it: AllocOrAbort tries the
 * heap, and on failure ReportOutOfMemory marks the end begun, shows the message and calls the
 * handler.
 */
#include "state/alloc_or_abort.h"

#include <new>

#include "platform/memory.h"
#include "platform/message_box.h"
#include "platform/message_loop.h"
#include "resources/messages.h"
#include "state/settings.h"

namespace velmora::settings {
namespace {

void QuitWithNothingSaved() { platform::PostQuitMessage(kOrderlyExitCode); }

OutOfMemoryHandler out_of_memory_handler = QuitWithNothingSaved;

}  // namespace

void SetOutOfMemoryHandler(OutOfMemoryHandler handler) {
  // A null handler brings back the default, so the handler that ReportOutOfMemory calls is never
  // null.
  out_of_memory_handler = handler != nullptr ? handler : QuitWithNothingSaved;
}

void ReportOutOfMemory() {
  platform::NoteOutOfMemoryEnd();
  NoteLoadAllocationFailure();
  // The box needs memory too; without it the end still saves what it can.
  try {
    platform::ShowMessageBox(nullptr, resources::kMsgNotEnoughMemory, resources::kCaptionError,
                             platform::kMbIconHand);
  } catch (const std::bad_alloc&) {
  }
  out_of_memory_handler();
}

void* AllocOrAbort(std::size_t bytes) {
  if (void* block = platform::HeapAllocate(bytes)) return block;
  ReportOutOfMemory();
  // Reached once the handler returns, so the caller sees nullptr.
  return nullptr;
}

}  // namespace velmora::settings
