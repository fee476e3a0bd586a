/*
 * Turns a folder's record files, already read into a map by id, into a CompiledBook.
 * RecordIdOfFile checks each file name as it is found; BookFromRecordFiles then checks that the
 * article ids run without a gap, decodes every record to prove it, and checks the index's decoded
 * content against the article count. Records keep their file bytes unchanged, articles first in id
 * order and the index last.
 */
#include "tools/mkbook/record_files.h"

#include <string>
#include <utility>

#include "tools/mkbook/book_limits.h"
#include "tools/mkbook/index_check.h"
#include "tools/mkbook/message_text.h"
#include "tools/mkbook/record_check.h"

namespace velmora::mkbook {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kRecordExtension = ".rec";
constexpr std::uint32_t kFirstArticleId = book::kRecordIdBase + 1;
constexpr std::uint32_t kLastArticleId = book::kRecordIdBase + book::kIdNumber;
constexpr std::size_t kMaxIdDigits = 5;

// Only plain decimal digits without a leading zero, at most kMaxIdDigits of them: "1001" gives
// 1*1000+0+0+1 = 1001, while "01001", "1e3" and "" fail; five digits cannot overflow the 32-bit
// id.
std::optional<std::uint32_t> ParseResourceId(std::string_view stem) {
  if (stem.empty() || stem.size() > kMaxIdDigits || stem.front() == '0') {
    return std::nullopt;
  }
  std::uint32_t id = 0;
  for (char c : stem) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return id;
}

bool IsBookId(std::uint32_t id) {
  return id == book::kIndexResourceId || (id >= kFirstArticleId && id <= kLastArticleId);
}

// The path a message names for record id, rebuilt from the id, which works because every accepted
// file name is the id in plain decimal.
std::string FileOf(const fs::path& folder, std::uint32_t id) {
  return (folder / (std::to_string(id) + std::string(kRecordExtension))).string();
}

// Record `id` of its file's `bytes`, decoded once to prove it; its content
// goes to `content`.
Result<CompiledRecord> TakeRecord(std::vector<std::uint8_t>& bytes, std::uint16_t id,
                                  const fs::path& folder, std::vector<std::uint8_t>* content) {
  // The decoded content is only handed to the caller; the returned record holds the file bytes
  // themselves, moved out of the map, plus the decoded size.
  Result<std::vector<std::uint8_t>> decoded = DecodeBookRecord(bytes);
  if (!decoded.ok()) return Failure<CompiledRecord>(FileOf(folder, id) + ": " + decoded.error);
  const auto size = static_cast<std::uint32_t>(decoded.value.size());
  *content = std::move(decoded.value);
  return {{id, std::move(bytes), size}, {}};
}

}  // namespace

Result<std::optional<std::uint16_t>> RecordIdOfFile(const fs::path& folder, std::string_view name) {
  using Id = std::optional<std::uint16_t>;
  const fs::path file(name);
  // A name without ".rec" is not a record: an ok result with no id, which the caller skips.
  if (file.extension() != kRecordExtension) return {};
  // The name is quoted before any check so that every error below shows it in terminal-safe form.
  const std::string shown = (folder / QuoteForMessage(name)).string();
  const std::optional<std::uint32_t> id = ParseResourceId(file.stem().native());
  if (!id) return Failure<Id>(shown + ": not named after a resource id (like 1001.rec)");
  if (!IsBookId(*id)) {
    return Failure<Id>(shown + ": resource id " + std::to_string(*id) +
                       " is neither an article record (" + std::to_string(kFirstArticleId) +
                       " to " + std::to_string(kLastArticleId) + ") nor the index (" +
                       std::to_string(book::kIndexResourceId) + ")");
  }
  return {static_cast<std::uint16_t>(*id), {}};
}

Result<CompiledBook> BookFromRecordFiles(RecordFiles files, const fs::path& folder) {
  const auto index = files.find(book::kIndexResourceId);
  if (index == files.end()) {
    return Failure<CompiledBook>(folder.string() + ": " + std::to_string(book::kIndexResourceId) +
                                 ".rec, the index record, is missing");
  }
  // The index is present, so every other entry is an article; since each id passed IsBookId,
  // gapless articles means exactly the ids kFirstArticleId to kFirstArticleId + articleCount - 1.
  const std::size_t articleCount = files.size() - 1;
  if (Status count = CheckArticleCount(articleCount); !count.ok()) {
    return Failure<CompiledBook>(folder.string() + ": " + count.error);
  }
  CompiledBook book;
  book.articleCount = static_cast<std::uint16_t>(articleCount);
  std::vector<std::uint8_t> content;
  for (std::uint32_t id = kFirstArticleId; id < kFirstArticleId + articleCount; ++id) {
    const auto file = files.find(static_cast<std::uint16_t>(id));
    if (file == files.end()) {
      return Failure<CompiledBook>(folder.string() + ": " + std::to_string(id) +
                                   ".rec is missing: article records must run from " +
                                   std::to_string(kFirstArticleId) + ".rec without a gap");
    }
    Result<CompiledRecord> record = TakeRecord(file->second, file->first, folder, &content);
    if (!record.ok()) return Failure<CompiledBook>(record.error);
    book.records.push_back(std::move(record.value));
  }
  // content now holds the index's decoded bytes, replacing the last article's, and that is what
  // CheckIndexContent reads.
  Result<CompiledRecord> record = TakeRecord(index->second, index->first, folder, &content);
  if (!record.ok()) return Failure<CompiledBook>(record.error);
  if (Status listed = CheckIndexContent(content, book.articleCount); !listed.ok()) {
    return Failure<CompiledBook>(FileOf(folder, book::kIndexResourceId) + ": " + listed.error);
  }
  book.records.push_back(std::move(record.value));
  return {std::move(book), {}};
}

}  // namespace velmora::mkbook
