// Writes the seed corpora of fuzz_article_view, fuzz_index_view and
// fuzz_bookmarks_store into FOLDER/<target>/: the first, a middle and the
// last article and the head of the index, cut after whole items to about a
// kilobyte, each behind a few sets of conditions; and a few stored
// bookmark lists. Usage: fuzz_view_seeds FOLDER
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "book/book_format.h"
#include "book/index_record.h"
#include "book/paragraph_stream.h"
#include "book/record.h"
#include "fuzz_input.h"
#include "resources/article_count.h"

namespace {

using namespace velmora;
using Bytes = std::vector<std::uint8_t>;

// Seeds stay small, so that each run of a target stays fast.
constexpr std::uint32_t kSeedBytes = 1200;
// Zeros that end a stream (its zero style byte) and an index (its end mark).
constexpr std::size_t kStreamEnd = 1;

bool Write(const std::filesystem::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Condition headers of `size` bytes: all zero, a middle pattern, and high
// values, so that the seeds start from different sizes and options.
std::vector<Bytes> Conditions(std::size_t size) {
  std::vector<Bytes> headers;
  for (std::uint8_t fill : {0x00, 0x35, 0xF3}) {
    Bytes header(size);
    for (std::size_t i = 0; i < size; ++i) header[i] = static_cast<std::uint8_t>(fill + i * fill);
    headers.push_back(header);
  }
  return headers;
}

// The bytes of `content` up to the last item end (of `ends`) within
// kSeedBytes, then `endBytes` zeros.
Bytes Head(std::span<const std::uint8_t> content, const std::vector<std::uint32_t>& ends,
           std::size_t endBytes) {
  std::uint32_t end = 0;
  for (std::uint32_t next : ends) {
    if (next <= kSeedBytes) end = next;
  }
  Bytes head(content.begin(), content.begin() + end);
  head.insert(head.end(), endBytes, 0);
  return head;
}

std::vector<std::uint32_t> ItemEnds(std::span<const std::uint8_t> stream) {
  std::vector<std::uint32_t> ends;
  book::WalkStream(stream, [&](const book::StreamItem& item) {
    ends.push_back(book::NextItemOffset(item));
    return true;
  });
  return ends;
}

std::vector<std::uint32_t> EntryEnds(std::span<const std::uint8_t> record) {
  std::vector<std::uint32_t> ends;
  book::WalkIndex(record, [&](const book::IndexEntry& entry) {
    ends.push_back(book::NextEntryOffset(entry));
    return true;
  });
  return ends;
}

bool WriteSeeds(const std::filesystem::path& folder, const std::string& name,
                std::size_t headerSize, const Bytes& prefix, const Bytes& content) {
  bool ok = true;
  int n = 0;
  for (Bytes seed : Conditions(headerSize)) {
    seed.insert(seed.end(), prefix.begin(), prefix.end());
    seed.insert(seed.end(), content.begin(), content.end());
    ok = Write(folder / (name + "-" + std::to_string(n++)), seed) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  for (const char* target : {"article_view", "index_view", "bookmarks_store"}) {
    std::filesystem::create_directories(folder / target);
  }
  bool ok = true;
  for (int article : {1, ArticleCount / 2, static_cast<int>(ArticleCount)}) {
    platform::HeapBuffer stream = book::LoadBookRecord(article, nullptr);
    if (!stream) {
      ok = false;
      continue;
    }
    const std::span<const std::uint8_t> content(stream.get(), stream.size);
    const Bytes head = Head(content, ItemEnds(content), kStreamEnd);
    ok = WriteSeeds(folder / "article_view", "article" + std::to_string(article),
                    fuzz::kArticleViewConditionBytes, {}, head) &&
         ok;
  }
  platform::HeapBuffer index = book::LoadBookRecord(book::IndexRecordNumber, nullptr);
  if (index) {
    const std::span<const std::uint8_t> content(index.get(), index.size);
    const Bytes head = Head(content, EntryEnds(content), book::kEndMarkSize);
    // No bookmarks, and two articles of the head (little-endian numbers).
    ok =
        WriteSeeds(folder / "index_view", "index", fuzz::kIndexViewConditionBytes, {0}, head) && ok;
    ok = WriteSeeds(folder / "index_view", "index-bookmarked", fuzz::kIndexViewConditionBytes,
                    {2, 3, 0, 1, 0}, head) &&
         ok;
  } else {
    ok = false;
  }
  // The first byte picks the stored type; then the values, little-endian.
  const Bytes lists[] = {{0, 0, 0}, {0, 5, 0, 3, 0, 9, 0, 0, 0}, {0, 7, 0, 7, 0}, {0, 1}};
  int n = 0;
  for (const Bytes& list : lists) {
    ok = Write(folder / "bookmarks_store" / ("list-" + std::to_string(n++)), list) && ok;
  }
  if (!ok) std::fprintf(stderr, "some seeds could not be made\n");
  return ok ? 0 : 1;
}
