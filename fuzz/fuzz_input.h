// Reading a fuzzer's input: a few leading bytes pick the conditions of a run,
// the rest is the data under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/memory.h"

namespace velmora::fuzz {

// Ends the run as a finding when a promise of the code under test is broken.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

// The leading bytes that pick the conditions of a run, before the data under
// test; the seed generator writes headers of the same sizes.
inline constexpr std::size_t kArticleViewConditionBytes = 40;
inline constexpr std::size_t kIndexViewConditionBytes = 32;

// Font sizes of the views: the default sizes, tiny and large ones, a negative
// one (a character height) and the extremes a stored value can hold.
inline constexpr std::int32_t kFontSizes[] = {0, 1, 2, 9, 16, 25, -12, 200, INT32_MAX, INT32_MIN};

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  explicit FuzzInput(std::span<const std::uint8_t> bytes) : FuzzInput(bytes.data(), bytes.size()) {}

  // The next byte, 0 once the input is used up.
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // The next two bytes, low byte first.
  std::uint16_t Word() {
    const std::uint16_t low = Byte();
    return static_cast<std::uint16_t>(low | (Byte() << 8));
  }
  // One of `choices`, picked by the next byte.
  template <class T, std::size_t N>
  T Pick(const T (&choices)[N]) {
    return choices[Byte() % N];
  }
  // The next `count` bytes at most.
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    const std::size_t taken = count < size_ - at_ ? count : size_ - at_;
    const std::span<const std::uint8_t> bytes(data_ + at_, taken);
    at_ += taken;
    return bytes;
  }
  // Everything not read yet.
  std::span<const std::uint8_t> Rest() { return Bytes(size_ - at_); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// A heap block holding exactly `bytes`, so that a read past them is caught.
inline platform::HeapBuffer ExactBuffer(std::span<const std::uint8_t> bytes) {
  platform::HeapBuffer buffer;
  buffer.data = platform::HeapAllocateArray<std::uint8_t>(bytes.size());
  if (!buffer) return buffer;
  for (std::size_t i = 0; i < bytes.size(); ++i) buffer.get()[i] = bytes[i];
  buffer.size = static_cast<std::uint32_t>(bytes.size());
  return buffer;
}

}  // namespace velmora::fuzz
