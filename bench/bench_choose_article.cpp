// Opening the Choose Article dialog's list on the Qt surface: loading the
// index record, putting a Bookmarks section in front, laying every entry out
// for a 227 x 320 list, uncovering the current article and the first paint.
// Two baselines in the same run: loading the index record alone (the part
// of the work the list cannot change, so the difference is what the list
// itself costs), and showing an article in the article view (load, layout,
// paint: what every page turn costs, which the reader takes as immediate).
// The whole must stay well inside one 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <utility>

#include "book/book_format.h"
#include "book/index_record.h"
#include "book/record.h"
#include "index/bookmarks.h"
#include "index/index_rows.h"
#include "index/index_view.h"
#include "platform/memory.h"
#include "platform/qt/image_surface.h"
#include "ratio_reporter.h"
#include "resources/ids.h"
#include "state/app_state.h"
#include "view/paint.h"
#include "view/text_view.h"

namespace velmora {
namespace {

// The dialog's list on the program's 240 x 320 screen, less the scroll bar.
constexpr platform::Rect kListRect{0, 0, 227, 320};
constexpr std::uint16_t kListRows = 100;
// A reader's bookmarks, spread over the book, and the article shown.
constexpr std::uint16_t kBookmarks[] = {3, 41, 150, 233, 310, 402, 518, 600, 655, 690};
constexpr std::uint16_t kCurrentArticle = 345;
constexpr double kFrameMilliseconds = 16.0;

void SetBookmarks() {
  constexpr std::size_t count = std::size(kBookmarks);
  appState.bookmarkList = platform::HeapAllocateArray<std::uint16_t>(count + 1);
  for (std::size_t i = 0; i < count; ++i) appState.bookmarkList[i] = kBookmarks[i];
  appState.bookmarkList[count] = 0;
  appState.bookmarkCount = static_cast<std::uint16_t>(count);
}

void OpenChooseArticleList(benchmark::State& state) {
  platform::Surface* surface = platform::CreateImageSurface(kListRect.right, kListRect.bottom, 1.0);
  // The entries the list is laid out from: the index and the Bookmarks section.
  std::int64_t entries = 0;
  const platform::HeapBuffer joined =
      index::PrependBookmarks(book::LoadBookRecord(book::IndexRecordNumber, nullptr));
  book::WalkIndex(std::span(joined.get(), joined.size), [&](const book::IndexEntry&) {
    ++entries;
    return true;
  });
  std::int64_t rows = 0;
  for (auto _ : state) {
    platform::HeapBuffer buffer = book::LoadBookRecord(book::IndexRecordNumber, nullptr);
    buffer = index::PrependBookmarks(std::move(buffer));
    index::IndexView* view =
        index::CreateIndexView(surface, kListRect, appState.fontSettings, kListRows);
    index::LayoutIndex(view, std::move(buffer), false);
    index::UncoverArticle(view, kCurrentArticle);
    index::PaintIndexView(view, true);
    rows = view->lineCount;
    index::DestroyIndexView(view, true);
  }
  state.counters["entries"] = static_cast<double>(entries);
  state.counters["rows"] = static_cast<double>(rows);
  platform::DestroyImageSurface(surface);
}

void LoadIndexRecord(benchmark::State& state) {
  for (auto _ : state) {
    platform::HeapBuffer buffer = book::LoadBookRecord(book::IndexRecordNumber, nullptr);
    benchmark::DoNotOptimize(buffer.get());
  }
}

void ShowArticle(benchmark::State& state) {
  platform::Surface* surface = platform::CreateImageSurface(kListRect.right, kListRect.bottom, 1.0);
  for (auto _ : state) {
    view::TextView* view =
        view::CreateTextView(surface, &kListRect, appState.fontSettings, kListRows);
    view::LayoutText(view, book::LoadBookRecord(kCurrentArticle, nullptr), true);
    view::PaintTextView(view, true);
    view::DestroyTextView(view, true);
  }
  platform::DestroyImageSurface(surface);
}

BENCHMARK(OpenChooseArticleList)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadIndexRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowArticle)->Unit(benchmark::kMillisecond);

// After the ratios: the opening against one frame, and the list's own work.
class FrameReporter : public bench::RatioReporter {
 public:
  FrameReporter()
      : RatioReporter({{"OpenChooseArticleList", "ShowArticle"},
                       {"OpenChooseArticleList", "LoadIndexRecord"}}) {}

  void Finalize() override {
    RatioReporter::Finalize();
    const std::optional<bench::Times> opening = Find("OpenChooseArticleList");
    const std::optional<bench::Times> loading = Find("LoadIndexRecord");
    if (!opening || !loading) return;
    std::printf(
        "opening the list: %.3f ms (%.0f %% of a %.0f ms frame); the list's own work, "
        "beyond loading the index: %.3f ms\n",
        opening->real, 100.0 * opening->real / kFrameMilliseconds, kFrameMilliseconds,
        opening->real - loading->real);
  }
};

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  using namespace velmora;
  platform::OffscreenGraphics* graphics = platform::StartOffscreenGraphics();
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  appState.glyphs[0] = platform::LoadBitmap(resources::kBitmapGlyphCollapsed);
  appState.glyphs[1] = platform::LoadBitmap(resources::kBitmapGlyphExpanded);
  appState.glyphs[2] = platform::LoadBitmap(resources::kBitmapGlyphArticle);
  SetBookmarks();
  FrameReporter reporter;
  const int status = bench::RunBenchmarks(argc, argv, reporter);
  appState.bookmarkList.reset();
  for (platform::Bitmap*& glyph : appState.glyphs) {
    platform::DeleteBitmap(glyph);
    glyph = nullptr;
  }
  platform::StopOffscreenGraphics(graphics);
  return status;
}
