// A hit with a few words of its Paragraph on either side, for lists of hits.
#pragma once

#include <cstdint>
#include <span>

namespace velmora::search {

// Words of context shown on each side of a hit.
inline constexpr int kContextWords = 3;

// Stream offsets of a hit and of the text shown around it, all inside one
// Paragraph's text: [first, low) is read after the hit, [low, high] is the
// hit, (high, end) is read before it (the text is stored in display order).
struct HitContext {
  std::uint16_t first = 0;
  std::uint16_t low = 0;
  std::uint16_t high = 0;
  std::uint16_t end = 0;
  std::uint8_t style = 0;  // the Paragraph's style byte
};

// The context of the hit whose highest byte is `offset` and which is
// `length` bytes long: widened from each end of the hit up to the
// `words`-th space beyond it or the end of the Paragraph's text. A hit that
// lies in no Paragraph's text gives an empty context at `offset`.
HitContext ContextOfHit(std::span<const std::uint8_t> stream, std::uint16_t offset,
                        std::uint16_t length, int words);

}  // namespace velmora::search
