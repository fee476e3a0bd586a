// Copy of the book's largest article, against laying that article out in
// the article view, both on the Qt platform: the whole Copy (plain form,
// Rich Text body, clipboard block, the clipboard set), and its parts.
#include <benchmark/benchmark.h>

#include <cstring>
#include <utility>

#include "book/book_format.h"
#include "book/record.h"
#include "export/clipboard_copy.h"
#include "export/export_article.h"
#include "export/rtf_body.h"
#include "export/rtf_document.h"
#include "platform/memory.h"
#include "platform/qt/image_surface.h"
#include "ratio_reporter.h"
#include "resources/article_count.h"
#include "state/app_state.h"
#include "view/text_view.h"

namespace velmora {
namespace {

// The view covers the program's whole 240 x 320 screen, with no scroll bar taken off as the list
// benchmarks do.
constexpr int kViewWidth = 240;
constexpr int kViewHeight = 320;
constexpr std::uint16_t kLineCapacity = 100;
// A loaded record is followed by two zero bytes inside its block.
constexpr std::size_t kLoadedSlack = 2;

struct Largest {
  platform::HeapBuffer stream;
  int article = 0;
};

const Largest& LargestArticle() {
  // Built once on first use: every article is loaded, failed loads are skipped, and the strictly
  // larger stream wins, so a tie keeps the lower article number. If none loads, article stays 0
  // and stream stays empty.
  static const Largest largest = [] {
    Largest found;
    for (int n = 1; n <= ArticleCount; ++n) {
      platform::HeapBuffer stream = book::LoadBookRecord(n, nullptr);
      if (stream && (!found.stream || stream.size > found.stream.size)) {
        found.stream = std::move(stream);
        found.article = n;
      }
    }
    return found;
  }();
  return largest;
}

// Copies size plus the two slack bytes so the trailing zeros come along, while the copy's size
// still excludes them: a 1000-byte stream allocates and copies 1002 bytes and reports 1000.
platform::HeapBuffer Copy(const platform::HeapBuffer& from) {
  const std::size_t bytes = from.size + kLoadedSlack;
  platform::HeapBuffer to{platform::HeapAllocateArray<std::uint8_t>(bytes), from.size};
  std::memcpy(to.get(), from.get(), bytes);
  return to;
}

// A view of the stream without the slack bytes, as the export functions take it.
std::span<const std::uint8_t> Bytes(const platform::HeapBuffer& buffer) {
  return {buffer.get(), buffer.size};
}

// The baseline: the article laid out in the view, as showing it does.
void LayoutArticle(benchmark::State& state) {
  const Largest& largest = LargestArticle();
  platform::Surface* surface = platform::CreateImageSurface(kViewWidth, kViewHeight, 1.0);
  const platform::Rect rect{0, 0, kViewWidth, kViewHeight};
  view::TextView* view = view::CreateTextView(surface, &rect, appState.fontSettings, kLineCapacity);
  for (auto _ : state) {
    // Each pass hands LayoutText a fresh copy, so the stored stream stays intact and the copy's
    // cost is timed with the layout.
    view::LayoutText(view, Copy(largest.stream), true);
    benchmark::DoNotOptimize(view->lineCount);
  }
  state.counters["lines"] = view->lineCount;
  view::DestroyTextView(view, true);
  platform::DestroyImageSurface(surface);
}

// The whole command: ExportArticle on a view holding the article.
void CopyArticle(benchmark::State& state) {
  const Largest& largest = LargestArticle();
  // A bare view with no surface; only its text is set, from a copy of the stream.
  view::TextView view;
  view.text = Copy(largest.stream);
  for (auto _ : state) exporting::ExportArticle(&view, exporting::kReplaceClipboard);
  // The article number and its stored size are reported so the run shows which article was
  // measured.
  state.counters["article"] = largest.article;
  state.counters["stored bytes"] = largest.stream.size;
}

void RenderPlainForm(benchmark::State& state) {
  const Largest& largest = LargestArticle();
  for (auto _ : state) {
    benchmark::DoNotOptimize(exporting::RenderArticleText(Bytes(largest.stream)));
  }
}

void RichTextBlock(benchmark::State& state) {
  // The plain form is rendered once, outside the loop, so only the Rich Text body and block are
  // timed.
  const platform::HeapPtr<char16_t[]> text =
      exporting::RenderArticleText(Bytes(LargestArticle().stream));
  std::size_t bytes = 0;
  for (auto _ : state) {
    const exporting::RtfBody body = exporting::MakeRtfBody(text.get());
    const platform::ClipboardBlock block = exporting::BuildRtfBlock({}, body);
    // Kept from the last pass for the counter; every pass builds from the same text.
    bytes = block.size;
    benchmark::DoNotOptimize(block.get());
  }
  state.counters["block bytes"] = static_cast<double>(bytes);
}

BENCHMARK(LayoutArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(CopyArticle)->Unit(benchmark::kMicrosecond);
BENCHMARK(RenderPlainForm)->Unit(benchmark::kMicrosecond);
BENCHMARK(RichTextBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  using namespace velmora;
  // Started before any benchmark, since the layout benchmark creates an image surface and the
  // view.
  platform::OffscreenGraphics* graphics = platform::StartOffscreenGraphics();
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  appState.appFlags = kDefaultAppFlags;
  // Reports the whole Copy as a multiple of the layout time.
  bench::RatioReporter reporter({{"CopyArticle", "LayoutArticle"}});
  const int status = bench::RunBenchmarks(argc, argv, reporter);
  platform::StopOffscreenGraphics(graphics);
  return status;
}
