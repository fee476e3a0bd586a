// Fuzzes the book compiler on a folder of ready-made records, as its files'
// names and bytes: the name check, the record decoding and the index check;
// then every record's content is written and decoded again.
// The input is a list of files, each a name length byte, the name, a 16-bit
// big-endian size and that many bytes (the last file takes what is left).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "printable_message.h"
#include "tools/mkbook/record_check.h"
#include "tools/mkbook/record_files.h"
#include "tools/mkbook/record_writer.h"

namespace {

using namespace velmora;
using namespace velmora::mkbook;

struct Input {
  std::span<const std::uint8_t> rest;

  bool empty() const { return rest.empty(); }
  std::span<const std::uint8_t> Take(std::size_t count) {
    const std::span<const std::uint8_t> taken = rest.first(std::min(count, rest.size()));
    rest = rest.subspan(taken.size());
    return taken;
  }
  std::size_t TakeNumber(std::size_t bytes) {
    std::size_t value = 0;
    for (std::uint8_t b : Take(bytes)) value = value << 8 | b;
    return value;
  }
};

// A name a folder can hold: not empty, no slash or NUL, not . or ..
bool IsFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// The compiler's own writer must store any content it decodes: compressed
// again, it decodes to the same bytes.
void CheckWrittenAgain(const std::vector<std::uint8_t>& content) {
  const std::vector<std::uint8_t> again = MakeBookRecord(content, 1, 1);
  if (again.empty()) return;  // grown past the payload limit by escapes
  const Result<std::vector<std::uint8_t>> decoded = DecodeBookRecord(again);
  if (!decoded.ok() || decoded.value != content) __builtin_trap();
}

void CheckBook(const CompiledBook& book) {
  if (book.records.size() != book.articleCount + 1u) __builtin_trap();
  for (std::size_t i = 0; i < book.records.size(); ++i) {
    const CompiledRecord& record = book.records[i];
    const std::uint16_t id =
        i < book.articleCount ? static_cast<std::uint16_t>(1001 + i) : book::kIndexResourceId;
    const Result<std::vector<std::uint8_t>> content = DecodeBookRecord(record.bytes);
    if (record.resourceId != id || !content.ok() ||
        content.value.size() != record.decompressedSize) {
      __builtin_trap();
    }
    CheckWrittenAgain(content.value);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path folder = "records";
  Input input{{data, size}};
  RecordFiles files;
  while (!input.empty()) {
    const std::span<const std::uint8_t> nameBytes = input.Take(input.TakeNumber(1));
    const std::string_view name(reinterpret_cast<const char*>(nameBytes.data()), nameBytes.size());
    const std::span<const std::uint8_t> bytes = input.Take(input.TakeNumber(2));
    if (!IsFileName(name)) continue;
    const Result<std::optional<std::uint16_t>> id = RecordIdOfFile(folder, name);
    if (!id.ok()) {
      fuzz::CheckPrintable(id.error);
      return 0;
    }
    if (id.value) files[*id.value].assign(bytes.begin(), bytes.end());
  }
  const Result<CompiledBook> book = BookFromRecordFiles(std::move(files), folder);
  if (!book.ok()) {
    fuzz::CheckPrintable(book.error);
    return 0;
  }
  CheckBook(book.value);
  return 0;
}
