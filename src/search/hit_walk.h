// Every hit of a pattern, in the order repeated Search Again visits them:
// within an article from the first Paragraph to the last, each Paragraph in
// reading order (high offsets to low), every next search starting at the
// byte read right after the hit before it; then article after article.
#pragma once

#include <cstdint>
#include <span>

#include "book/book_format.h"
#include "book/record.h"
#include "resources/article_count.h"
#include "search/search_engine.h"

namespace velmora::search {

// Calls `visit(offset, length)` for every hit of `pattern` in `stream`, as
// repeated FindInArticle calls would report them from offset 0 (each next
// one from the hit's offset less its length), with the spans built once.
// `visit` returns false to stop. Returns false when the spans could not be
// made (the program is on its way out).
template <class Visit>
bool ForEachHitInArticle(std::span<const std::uint8_t> stream,
                         std::span<const std::uint8_t> pattern, Visit&& visit) {
  bool dry = false;
  ParagraphSpan* spans = BuildParagraphSpans(stream, &dry);
  if (dry) return false;
  bool going = true;
  for (const ParagraphSpan* span = spans; span != nullptr && going; span = span->next) {
    const std::uint8_t* first = span->style + book::kItemHeaderSize;
    if (span->nul == first) continue;  // no text
    const std::uint8_t* from = span->nul - 1;
    std::uint16_t length = 0;
    while (going && from >= first) {
      const std::uint8_t* hit = MatchBackward(first, pattern, from, &length);
      if (hit == nullptr) break;
      going = visit(static_cast<std::uint16_t>(hit - stream.data()), length);
      // The byte read right after the hit; below `first` the Paragraph is done.
      from = hit - length;
    }
  }
  FreeParagraphSpans(spans);
  return true;
}

// Walks the book from article `firstArticle` to the last and on from the
// first (each once), calling `visit(article, stream, offset, length)` for
// every hit; articles that do not load are skipped. `visit` returns false to
// stop. Returns false when the walk stopped for lack of memory.
template <class Visit>
bool ForEachHitInBook(std::span<const std::uint8_t> pattern, std::uint16_t firstArticle,
                      Visit&& visit) {
  bool going = true;
  std::uint16_t article = firstArticle;
  for (std::uint32_t visited = 0; visited < ArticleCount && going; ++visited) {
    platform::HeapBuffer record = book::LoadBookRecord(article, nullptr);
    if (record) {
      const std::span<const std::uint8_t> stream(record.get(), record.size);
      const bool complete =
          ForEachHitInArticle(stream, pattern, [&](std::uint16_t offset, std::uint16_t length) {
            going = visit(article, stream, offset, length);
            return going;
          });
      if (!complete) return false;
    }
    article = static_cast<std::uint16_t>(article % ArticleCount + 1);
  }
  return true;
}

}  // namespace velmora::search
