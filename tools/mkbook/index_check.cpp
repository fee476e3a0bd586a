/*
 * Checks a compiled index record entry by entry. Each entry must be exactly one of a section
 * heading or an article entry. Article numbers must run 1, 2, 3 and so on up to articleCount, and
 * the walk must end at an end mark. The first rule broken comes back as a message naming the
 * entry's byte offset.
 */
#include "tools/mkbook/index_check.h"

#include <string>

#include "book/book_format.h"
#include "book/index_record.h"

namespace velmora::mkbook {
namespace {

// The style byte follows the id word; a zero one is the end mark.
constexpr std::uint32_t kStyleOffset = 2;

std::string EntryAt(std::uint32_t offset) {
  return "the index entry at byte " + std::to_string(offset);
}

}  // namespace

Status CheckIndexContent(std::span<const std::uint8_t> index, std::uint16_t articleCount) {
  std::uint32_t offset = 0;
  unsigned listed = 0;
  book::IndexEntry entry;
  // offset is left at the entry where ReadIndexEntry stopped, and the end check reads it.
  for (; book::ReadIndexEntry(index, offset, &entry); offset = book::NextEntryOffset(entry)) {
    const bool heading = (entry.id & book::kIdHeading) != 0;
    const bool article = (entry.id & book::kIdArticle) != 0;
    if (heading == article) {
      return {EntryAt(offset) + " is marked as " +
              (heading ? "both a section heading and" : "neither a section heading nor") +
              " an article entry (id " + std::to_string(entry.id) + ")"};
    }
    if (!article) continue;
    const unsigned number = entry.id & book::kIdNumber;
    if (number > articleCount) {
      return {EntryAt(offset) + " lists article " + std::to_string(number) +
              ", but there are records for " + std::to_string(articleCount) + " articles only"};
    }
    // After articles 1 and 2, a 4 or a second 2 fails here, with article 3 due.
    if (number != listed + 1) {
      return {EntryAt(offset) + " lists article " + std::to_string(number) + " where article " +
              std::to_string(listed + 1) + " is due: every article once, in order"};
    }
    ++listed;
  }
  // The walk stopped at the end mark, or at an entry that runs past the end.
  if (index.size() - offset <= kStyleOffset || index[offset + kStyleOffset] != 0) {
    // Fewer than three bytes left means there is no style byte at all. A nonzero one means the
    // walk stopped at a truncated entry.
    return {EntryAt(offset) + " runs past the end of the record: the end mark is missing"};
  }
  // If the last articles are missing, as with 3 of 5 listed, the message names article 4.
  if (listed < articleCount) {
    return {"the index does not list article " + std::to_string(listed + 1)};
  }
  return {};
}

}  // namespace velmora::mkbook
