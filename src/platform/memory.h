// Heap blocks: the one allocator behind every buffer the program hands
// around, so that tests can make the heap run dry at a chosen moment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

namespace velmora::platform {

// Returns an uninitialised block of `bytes` bytes, or nullptr when the heap
// cannot supply it. A request for 0 bytes yields a valid, distinct block.
void* HeapAllocate(std::size_t bytes);

// Releases a block from HeapAllocate; nullptr is ignored.
void HeapRelease(void* block);

// The program's end when the heap runs dry, whether HeapAllocate gave
// nothing or an allocation of the language threw: the layer above installs
// it (it tells the user and ends in order). The platform runs it wherever it
// hands control to the program (a window's or dialog's procedure), so that
// an allocation failure never unwinds through the toolkit.
using OutOfMemoryEnd = void (*)();
void SetOutOfMemoryEnd(OutOfMemoryEnd end);

// Marks the out-of-memory end begun and runs the installed end (without one,
// posts the quit). An end entered while it runs is not run again, and an
// allocation failure inside it posts the quit instead of going further.
void EndForLackOfMemory();

// Marks the out-of-memory end begun without running it: for the end itself
// when it starts on its own (a block HeapAllocate did not give).
void NoteOutOfMemoryEnd();

// Whether an out-of-memory end has begun. From then on no window or dialog
// is made: CreateTopLevelWindow gives nullptr, DialogBoxParam -1.
bool OutOfMemoryEndBegun();

// Gives what `step` returns; when an allocation inside it throws, takes the
// out-of-memory end there and gives `fallback`: for every place that hands
// control to the program, so that the failure goes no further.
template <class Result, class Step>
Result OrEndForLackOfMemory(Result fallback, Step&& step) {
  try {
    return step();
  } catch (const std::bad_alloc&) {
    EndForLackOfMemory();
    return fallback;
  }
}

struct HeapDeleter {
  void operator()(void* block) const { HeapRelease(block); }
};

// An owned heap block of T (or of T[]), released through HeapRelease.
template <class T>
using HeapPtr = std::unique_ptr<T, HeapDeleter>;

// Allocates `count` elements of T, uninitialised; empty when the heap is dry.
template <class T>
HeapPtr<T[]> HeapAllocateArray(std::size_t count) {
  return HeapPtr<T[]>(static_cast<T*>(HeapAllocate(count * sizeof(T))));
}

// An owned byte buffer with its size. `size` counts the meaningful bytes;
// producers document how many bytes beyond `size` the block holds.
struct HeapBuffer {
  HeapPtr<std::uint8_t[]> data;
  std::uint32_t size = 0;

  explicit operator bool() const { return data != nullptr; }
  std::uint8_t* get() const { return data.get(); }
};

}  // namespace velmora::platform
