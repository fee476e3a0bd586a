// Every hit of a pattern in the book, gathered in the walk's order from the
// first article and grouped into runs of the same table-of-contents section:
// the data behind the Find All list and the companion tool's counts.
#pragma once

#include <cstdint>
#include <span>

#include "platform/memory.h"

namespace velmora::search {

// One hit: its article and, as the engine reports it, the offset of its
// highest byte and its length.
struct FoundHit {
  std::uint16_t article = 0;
  std::uint16_t offset = 0;
  std::uint16_t length = 0;
};

// Offset of an index entry in the index record; kNoEntry: none.
inline constexpr std::uint32_t kNoEntry = 0xFFFFFFFF;

// A run of consecutive hits whose articles stand under the same section
// heading of the table of contents.
struct HitSection {
  std::uint32_t firstHit = 0;
  std::uint32_t hitCount = 0;
  std::uint32_t heading = kNoEntry;  // the section's heading entry
};

struct FoundHits {
  platform::HeapPtr<FoundHit[]> hits;
  std::uint32_t hitCount = 0;
  std::uint32_t hitCapacity = 0;
  // At most one run per article: a section's articles follow each other.
  platform::HeapPtr<HitSection[]> sections;
  std::uint32_t sectionCount = 0;
  // The book index, for the names of sections and articles; empty when it
  // does not load.
  platform::HeapBuffer index;
  // Per article number (0 to ArticleCount): its own entry and the heading
  // entry above it.
  platform::HeapPtr<std::uint32_t[]> articleEntry;
  platform::HeapPtr<std::uint32_t[]> sectionHeading;
};

// Gathers every hit of `pattern` (stored order) in the order repeated Search
// Again visits them from article 1, and their sections. Returns false when
// the heap could not hold them: `found` is then left empty.
bool FindAllHits(FoundHits* found, std::span<const std::uint8_t> pattern);

// The stored text (display order) of the index entry at `entry`; empty for
// kNoEntry or without an index.
std::span<const std::uint8_t> EntryText(const FoundHits& found, std::uint32_t entry);

}  // namespace velmora::search
