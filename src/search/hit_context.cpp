/*
 * Finds the Paragraph item whose text wholly holds a hit and widens the hit to either side up to a
 * count of spaces, stopping early at the text's ends.
 */
#include "search/hit_context.h"

#include "book/book_format.h"
#include "book/paragraph_stream.h"

namespace velmora::search {

HitContext ContextOfHit(std::span<const std::uint8_t> stream, std::uint16_t offset,
                        std::uint16_t length, int words) {
  HitContext context{offset, offset, offset, offset, 0};
  book::WalkStream(stream, [&](const book::StreamItem& item) {
    const std::size_t textAt = item.offset + book::kItemHeaderSize;
    const std::size_t textEnd = textAt + item.length;
    // This skips items that do not hold the whole hit: `offset` must lie in the text, and so must
    // the low end, offset + 1 - length.
    if (offset < textAt || offset >= textEnd || offset + 1u < textAt + length) return true;
    const std::size_t low = offset + 1u - length;
    std::size_t first = low;
    for (int spaces = 0; first > textAt; --first) {
      // With words = 3, the loop breaks on the fourth space, leaving `first` just past it, so
      // three words stay on this side.
      if (stream[first - 1] == ' ' && ++spaces > words) break;
    }
    std::size_t end = offset + 1u;
    for (int spaces = 0; end < textEnd; ++end) {
      if (stream[end] == ' ' && ++spaces > words) break;
    }
    context = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(low), offset,
               static_cast<std::uint16_t>(end), item.style};
    // Returning false stops the walk at the item that holds the hit.
    return false;
  });
  return context;
}

}  // namespace velmora::search
