/*
 * Gathers every hit of a pattern into a growing array and groups the hits into runs by the section
 * heading their article stands under. FindAllHits first resets `found`, makes one run slot per
 * article and reads the article and heading names through ReadNames. It then walks the book from
 * article 1. AddHit appends each hit, and StartRunFor opens a run at an article's first hit, so
 * the run code relies on the hit already being stored. Any failure leaves `found` empty.
 */
#include "search/found_hits.h"

#include <algorithm>
#include <cstring>

#include "book/index_record.h"
#include "book/record.h"
#include "resources/article_count.h"
#include "search/hit_walk.h"

namespace velmora::search {
namespace {

// The names of every article and the heading standing above it, from the
// book index (kNoEntry for an article it does not list).
bool ReadNames(FoundHits* found) {
  // Slots run from 0 to ArticleCount, so an article number indexes them directly.
  const std::size_t slots = ArticleCount + 1u;
  found->articleEntry = platform::HeapAllocateArray<std::uint32_t>(slots);
  found->sectionHeading = platform::HeapAllocateArray<std::uint32_t>(slots);
  if (!found->articleEntry || !found->sectionHeading) return false;
  std::fill_n(found->articleEntry.get(), slots, kNoEntry);
  std::fill_n(found->sectionHeading.get(), slots, kNoEntry);
  found->index = book::LoadBookRecord(book::IndexRecordNumber, nullptr);
  // A missing index is not a failure: every name stays kNoEntry, and EntryText then yields empty
  // text.
  if (!found->index) return true;
  std::uint32_t heading = kNoEntry;
  book::WalkIndex(std::span(found->index.get(), found->index.size),
                  [&](const book::IndexEntry& entry) {
                    // A heading entry becomes the heading of every article entry after it, until
                    // the next heading.
                    if ((entry.id & book::kIdHeading) != 0) {
                      heading = entry.offset;
                      return true;
                    }
                    const std::uint16_t article = entry.id & book::kIdNumber;
                    // Only the first entry listing an article counts; later entries for it and
                    // numbers above ArticleCount are ignored.
                    if ((entry.id & book::kIdArticle) != 0 && article <= ArticleCount &&
                        found->articleEntry[article] == kNoEntry) {
                      found->articleEntry[article] = entry.offset;
                      found->sectionHeading[article] = heading;
                    }
                    return true;
                  });
  return true;
}

bool AddHit(FoundHits* found, const FoundHit& hit) {
  if (found->hitCount == found->hitCapacity) {
    // Capacity starts at 1024 and doubles on each fill: 1024, 2048, 4096.
    const std::uint32_t capacity = std::max<std::uint32_t>(1024, found->hitCapacity * 2);
    platform::HeapPtr<FoundHit[]> grown = platform::HeapAllocateArray<FoundHit>(capacity);
    if (!grown) return false;
    if (found->hitCount != 0) {
      std::memcpy(grown.get(), found->hits.get(), found->hitCount * sizeof(FoundHit));
    }
    found->hits = std::move(grown);
    found->hitCapacity = capacity;
  }
  found->hits[found->hitCount++] = hit;
  return true;
}

// The first hit of `article` starts a new run when the article's heading is
// not that of the run before.
void StartRunFor(FoundHits* found, std::uint16_t article) {
  const std::uint32_t heading = found->sectionHeading[article];
  if (found->sectionCount == 0 || found->sections[found->sectionCount - 1].heading != heading) {
    // The run starts at hitCount - 1, this article's first hit, and its count is raised by the
    // caller. Runs open only on a new article, so the ArticleCount slots suffice.
    found->sections[found->sectionCount++] = {found->hitCount - 1, 0, heading};
  }
}

}  // namespace

bool FindAllHits(FoundHits* found, std::span<const std::uint8_t> pattern) {
  *found = FoundHits{};
  found->sections = platform::HeapAllocateArray<HitSection>(ArticleCount);
  bool complete = found->sections && ReadNames(found);
  if (complete && !pattern.empty()) {
    std::uint16_t lastArticle = 0;
    complete = ForEachHitInBook(pattern, 1,
                                [&](std::uint16_t article, std::span<const std::uint8_t>,
                                    std::uint16_t offset, std::uint16_t length) {
                                  if (!AddHit(found, {article, offset, length})) {
                                    complete = false;
                                    return false;
                                  }
                                  if (article != lastArticle) StartRunFor(found, article);
                                  lastArticle = article;
                                  ++found->sections[found->sectionCount - 1].hitCount;
                                  return true;
                                }) &&
               complete;
  }
  // A partial result is dropped as a whole.
  if (!complete) *found = FoundHits{};
  return complete;
}

std::span<const std::uint8_t> EntryText(const FoundHits& found, std::uint32_t entry) {
  book::IndexEntry read;
  if (entry == kNoEntry || !found.index ||
      !book::ReadIndexEntry(std::span(found.index.get(), found.index.size), entry, &read)) {
    return {};
  }
  return {read.text, read.length};
}

}  // namespace velmora::search
