// Fuzzes the book compiler on a book source: the parser, then, for a source
// that parses, the content, the letter coding, the compression and the check
// of every record; and the ready-made record checks, which must take back
// exactly what the compiler wrote.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "printable_message.h"
#include "tools/mkbook/book_compiler.h"
#include "tools/mkbook/record_files.h"
#include "tools/mkbook/source_parser.h"

namespace {

using namespace velmora;
using namespace velmora::mkbook;

constexpr std::string_view kFile = "book.txt";
// A source this small makes records far inside every size limit, so once it
// has parsed and passed the count and id checks it must compile.
constexpr std::size_t kAlwaysFits = 8192;

void TakeBackAsRecords(const CompiledBook& book) {
  RecordFiles files;
  for (const CompiledRecord& record : book.records) files[record.resourceId] = record.bytes;
  const Result<CompiledBook> taken = BookFromRecordFiles(std::move(files), "records");
  if (!taken.ok() || taken.value.articleCount != book.articleCount ||
      taken.value.records.size() != book.records.size()) {
    __builtin_trap();
  }
  for (std::size_t i = 0; i < book.records.size(); ++i) {
    const CompiledRecord& a = book.records[i];
    const CompiledRecord& b = taken.value.records[i];
    if (a.resourceId != b.resourceId || a.bytes != b.bytes ||
        a.decompressedSize != b.decompressedSize) {
      __builtin_trap();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > kMaxSourceBytes) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Result<BookSource> source = ParseBookSource(text, kFile);
  if (!source.ok()) {
    fuzz::CheckPrintable(source.error);
    return 0;
  }
  const Result<BookContent> content = BuildBookContent(source.value, kFile);
  if (!content.ok()) {
    fuzz::CheckPrintable(content.error);
    return 0;
  }
  const Result<CompiledBook> book = CompileBook(content.value);
  if (!book.ok()) {
    if (size < kAlwaysFits) __builtin_trap();
    return 0;
  }
  TakeBackAsRecords(book.value);
  return 0;
}
