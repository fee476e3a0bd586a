// The Find All list on the Qt surface, as the reader shows it: the first
// screen of rows painted after the hits of a letter found everywhere (yod,
// about 146 000 hits in the default book) have been gathered, and a key's
// repaint further down the list. Baseline in the same run: the article
// view painting an article, what every page turn costs. Gathering the hits
// is measured against the search that finds nothing in bench_search.
#include <benchmark/benchmark.h>

#include "book/record.h"
#include "platform/messages.h"
#include "platform/qt/image_surface.h"
#include "ratio_reporter.h"
#include "search/find_all_list.h"
#include "search/found_hits.h"
#include "search/keyboard.h"
#include "search/search_engine.h"
#include "state/app_state.h"
#include "view/paint.h"
#include "view/text_view.h"

namespace velmora {
namespace {

// The list on the program's 240 x 320 screen, less the scroll bar.
constexpr platform::Rect kListRect{0, 0, 227, 320};
constexpr std::uint16_t kShownArticle = 345;

search::FindAllList* GatheredList() {
  static search::FindAllList* list = [] {
    auto* made = new search::FindAllList;
    search::PatternFromText(u"\u05D9");
    search::FindAllHits(&made->found, search::StoredPattern());
    return made;
  }();
  return list;
}

// The first screen, as the list opens; then the hit in the middle of the
// list, as after End and Page Up.
void PaintListScreen(benchmark::State& state, bool middle) {
  platform::Surface* surface = platform::CreateImageSurface(kListRect.right, kListRect.bottom, 1.0);
  search::FindAllList* list = GatheredList();
  search::PlaceFindAllList(list, surface, kListRect, appState.fontSettings);
  if (middle) {
    list->cursorRow = search::RowOfHit(*list, list->found.hitCount / 2);
    search::MoveListCursor(list, platform::VK_DOWN);
  }
  for (auto _ : state) search::PaintFindAllList(list);
  state.counters["hits"] = list->found.hitCount;
  search::ReleaseFindAllList(list);
  platform::DestroyImageSurface(surface);
}

void BM_PaintFirstScreen(benchmark::State& state) { PaintListScreen(state, false); }
void BM_PaintMiddleScreen(benchmark::State& state) { PaintListScreen(state, true); }

void BM_PaintArticle(benchmark::State& state) {
  platform::Surface* surface = platform::CreateImageSurface(kListRect.right, kListRect.bottom, 1.0);
  view::TextView* view = view::CreateTextView(surface, &kListRect, appState.fontSettings, 100);
  view::LayoutText(view, book::LoadBookRecord(kShownArticle, nullptr), true);
  for (auto _ : state) view::PaintTextView(view, true);
  view::DestroyTextView(view, true);
  platform::DestroyImageSurface(surface);
}

BENCHMARK(BM_PaintArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintFirstScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintMiddleScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  using namespace velmora;
  platform::OffscreenGraphics* graphics = platform::StartOffscreenGraphics();
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  bench::RatioReporter reporter({{"BM_PaintFirstScreen", "BM_PaintArticle"},
                                 {"BM_PaintMiddleScreen", "BM_PaintArticle"}});
  const int status = bench::RunBenchmarks(argc, argv, reporter);
  delete GatheredList();
  platform::StopOffscreenGraphics(graphics);
  return status;
}
