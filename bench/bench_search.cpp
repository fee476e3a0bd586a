// A whole-book search that finds nothing (every other article loaded,
// decompressed and scanned once, the article shown scanned in its final
// pass), as Search Again runs it, next to the floor measured in the same
// run: every record decompressed the same way and searched with memmem for
// the same bytes. Patterns with '*' in the middle and with '?' are measured
// beside them. Find All of the book's most frequent letter (every hit
// gathered, the list placed and its first screen painted) is measured in the
// same run, against the search that finds nothing.
#include <benchmark/benchmark.h>

#include <array>
#include <cstring>
#include <string_view>

#include "book/record.h"
#include "platform/headless/headless.h"
#include "platform/memory.h"
#include "ratio_reporter.h"
#include "resources/article_count.h"
#include "search/find_all_list.h"
#include "search/found_hits.h"
#include "search/search_engine.h"
#include "state/app_state.h"
#include "view/text_view.h"

namespace {

using namespace velmora;

// In stored order. None of them is in the book: "קקקק", "ךך*ה" (the '*'
// before a letter found everywhere), "ק?ק?ק".
constexpr std::string_view kLiteral = "xxxx";
constexpr std::string_view kStar = "e*kk";
constexpr std::string_view kAnyByte = "x?x?x";

constexpr std::int32_t kViewWidth = 240;
constexpr std::int32_t kViewHeight = 300;

// The main window's article view on article 1, scrolled to its last screen
// with no highlight, so that the first pass examines nothing.
void ShowArticleOne() {
  static platform::Surface* surface =
      platform::headless::CreateTestSurface(kViewWidth, kViewHeight);
  if (appState.articleView != nullptr) return;
  const platform::Rect rect{0, 0, kViewWidth, kViewHeight};
  appState.articleView = view::CreateTextView(surface, &rect, appState.fontSettings, 100);
  view::LayoutText(appState.articleView, book::LoadBookRecord(1, nullptr), false);
  appState.articleView->topRow = appState.articleView->lastTopRow;
  appState.currentArticle = 1;
}

void SearchWholeBook(benchmark::State& state, std::string_view pattern) {
  ShowArticleOne();
  std::memset(appState.searchPattern, 0, sizeof appState.searchPattern);
  std::memcpy(appState.searchPattern, pattern.data(), pattern.size());
  for (auto _ : state) {
    if (search::SearchBook(nullptr)) state.SkipWithError("the pattern is in the book");
    platform::headless::ResetAll();  // forgets the recorded "Not Found!"
  }
  state.counters["articles"] = ArticleCount;
}

void BM_SearchNotFound(benchmark::State& state) { SearchWholeBook(state, kLiteral); }
void BM_SearchStarNotFound(benchmark::State& state) { SearchWholeBook(state, kStar); }
void BM_SearchAnyByteNotFound(benchmark::State& state) { SearchWholeBook(state, kAnyByte); }

// The floor: the same loads, and memmem over each stream.
void BM_FloorDecompressAndMemmem(benchmark::State& state) {
  for (auto _ : state) {
    for (int article = 1; article <= ArticleCount; ++article) {
      platform::HeapBuffer stream = book::LoadBookRecord(article, nullptr);
      if (!stream) continue;
      const void* found = memmem(stream.get(), stream.size, kLiteral.data(), kLiteral.size());
      if (found != nullptr) state.SkipWithError("the pattern is in the book");
      benchmark::DoNotOptimize(found);
    }
  }
  state.counters["articles"] = ArticleCount;
}

// The letter the book holds most often (stored byte 'a'..'{').
std::uint8_t MostFrequentLetter() {
  std::array<std::uint64_t, 256> counts{};
  for (int article = 1; article <= ArticleCount; ++article) {
    platform::HeapBuffer stream = book::LoadBookRecord(article, nullptr);
    for (std::uint32_t i = 0; stream && i < stream.size; ++i) ++counts[stream.get()[i]];
  }
  std::uint8_t best = 'a';
  for (int letter = 'a'; letter <= '{'; ++letter) {
    if (counts[letter] > counts[best]) best = static_cast<std::uint8_t>(letter);
  }
  return best;
}

// Find All of one letter to its list on screen: every hit gathered with its
// section, the list placed, and its first screen of rows painted.
void BM_FindAllMostFrequentLetter(benchmark::State& state) {
  static const std::uint8_t letter = MostFrequentLetter();
  static platform::Surface* surface =
      platform::headless::CreateTestSurface(kViewWidth, kViewHeight);
  const std::uint8_t pattern[] = {letter};
  std::uint32_t hits = 0;
  for (auto _ : state) {
    search::FindAllList list;
    if (!search::FindAllHits(&list.found, pattern)) state.SkipWithError("out of memory");
    search::PlaceFindAllList(&list, surface, {0, 0, kViewWidth, kViewHeight},
                             appState.fontSettings);
    search::PaintFindAllList(&list);
    hits = list.found.hitCount;
    search::ReleaseFindAllList(&list);
    platform::headless::ClearDrawCalls(surface);
  }
  state.counters["hits"] = hits;
}

BENCHMARK(BM_FloorDecompressAndMemmem)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchStarNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchAnyByteNotFound)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAllMostFrequentLetter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  velmora::bench::RatioReporter reporter({{"BM_SearchNotFound", "BM_FloorDecompressAndMemmem"},
                                 {"BM_SearchStarNotFound", "BM_FloorDecompressAndMemmem"},
                                 {"BM_SearchAnyByteNotFound", "BM_FloorDecompressAndMemmem"},
                                 {"BM_FindAllMostFrequentLetter", "BM_SearchNotFound"}});
  return velmora::bench::RunBenchmarks(argc, argv, reporter);
}
