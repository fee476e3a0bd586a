// Checking the content of a ready-made index record against the book.
#pragma once

#include <cstdint>
#include <span>

#include "tools/mkbook/result.h"

namespace velmora::mkbook {

// Fails unless `index` (decompressed) is a list of index entries ended by an
// end mark inside it, each entry either a section heading or an article
// entry, the article entries listing articles 1 to `articleCount` once each
// and in order. The message says what is wrong and where, without naming the
// record (the caller knows it).
Status CheckIndexContent(std::span<const std::uint8_t> index, std::uint16_t articleCount);

}  // namespace velmora::mkbook
