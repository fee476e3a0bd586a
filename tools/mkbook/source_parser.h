// The book source parser: one UTF-8 text of directives and paragraphs to the
// book's sections and articles (the format is described in book/FORMAT.md).
#pragma once

#include <cstdint>
#include <string_view>

#include "tools/mkbook/book_source.h"
#include "tools/mkbook/result.h"

namespace velmora::mkbook {

// The largest book source read: far more than a book that the records can
// hold needs, and small enough for line and column numbers to stay ints.
inline constexpr std::uint64_t kMaxSourceBytes = std::uint64_t{1} << 30;

// Parses the book source `text` of at most kMaxSourceBytes. On failure the message reads
// "FILE:LINE:COLUMN: ..." with `fileName` as FILE and names the character or
// the directive at fault. A source without any section parses to an empty
// book; refusing it is left to the size and id checks.
Result<BookSource> ParseBookSource(std::string_view text, std::string_view fileName);

}  // namespace velmora::mkbook
