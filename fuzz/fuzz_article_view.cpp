// Fuzzes a ParagraphStream through everything that reads an article: the
// layout at a view size, font size, LetterBase and Reverse option taken from
// the input's first bytes, painting with a highlight, every way of scrolling
// (lines, pages, taps, to the end and back), ScrollToOffset, the HeadingBox
// and the plain-text rendering, then a layout at a second width. The rest of
// the input is the stream, in a block of exactly its size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "book/paragraph_stream.h"
#include "export/export_article.h"
#include "fuzz_input.h"
#include "platform/headless/headless.h"
#include "platform/memory.h"
#include "state/app_state.h"
#include "view/heading_box.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/text_view.h"
#include "view/view_lines.h"

namespace {

using namespace velmora;
using fuzz::Check;
using view::TextView;

// Views from one pixel to far wider than any screen (as a negative gutter
// can make them); an origin plus a size always fits in 32 bits.
constexpr std::int32_t kWidths[] = {1, 5, 13, 60, 160, 240, 477, 0x3FFFFFFF};
constexpr std::int32_t kHeights[] = {1, 15, 40, 120, 320, 0x3FFFFFFF};
constexpr std::int32_t kLetterBases[] = {kLetterBaseUnicode, kLetterBaseWindows1255,
                                         kLetterBaseStored};
constexpr std::int32_t kOrigins[] = {0, 3, -7, 30000, -0x3FFFFFFF};

// What every layout promises: the table holds lineCount lines inside the
// stream, then its terminator, and the rows count the lines and their blank
// rows, the last line without one.
void CheckLines(const TextView& view) {
  if (!view.text) return;
  std::uint32_t rows = 0;
  std::uint32_t index = 0;
  for (; view.lines[index].style != 0; ++index) {
    const view::ViewLine& line = view.lines[index];
    Check(line.offset + line.length <= view.text.size);
    rows += (line.style & book::StyleBlankRowAfter) != 0 ? 2 : 1;
  }
  Check(index == view.lineCount);
  Check(rows == view.rowCount);
  if (index > 0) Check((view.lines[index - 1].style & book::StyleBlankRowAfter) == 0);
  Check(view.lastTopRow <= view.rowCount);
}

// Moves by `step` rows (at least a 32nd of the text, so that the walk stays
// short) until the view stops; every stop lies within the text.
void ScrollUntilStopped(TextView* view, std::int32_t step, std::int32_t direction) {
  const std::int32_t delta = direction * std::max(step, view->rowCount / 32 + 1);
  for (std::uint32_t moves = 0; moves <= 40; ++moves) {
    if (view::ScrollTextView(view, delta, view::kScrollAndPaint, true) == view::kViewUnmoved) {
      break;
    }
    view::SyncScrollBar(nullptr);
    Check(view->topRow <= view->rowCount);
    platform::headless::ClearDrawCalls(view->surface);
  }
}

void Scroll(TextView* view, fuzz::FuzzInput& input) {
  view->topRow = input.Word();
  view::PaintTextView(view, true);
  Check(view->topRow <= view->rowCount);
  const std::int32_t page = view::PageStepRows(*view, kKeyPageStepShift);
  for (std::int32_t delta : {1, -1, page, -page, 0x7FFF, -0x8000}) {
    view::ScrollTextView(view, delta, view::kScrollAndPaint, true);
    view::ScrollTextView(view, delta, view::kScrollMoveOnly, false);
  }
  ScrollUntilStopped(view, page, 1);
  ScrollUntilStopped(view, page, -1);
  for (int tap = 0; tap < 4; ++tap) {
    // Taps up to twice the view's size away from its origin.
    const auto px = static_cast<std::int32_t>(
        view->x + std::int64_t{static_cast<std::int8_t>(input.Byte())} * view->width / 64);
    const auto py = static_cast<std::int32_t>(
        view->y + std::int64_t{static_cast<std::int8_t>(input.Byte())} * view->height / 64);
    view::TapPage(nullptr, view, px, py, view::kScrollAndPaint);
  }
}

void Highlight(TextView* view, fuzz::FuzzInput& input) {
  view->highlightStart = input.Word();
  view->highlightEnd = input.Word();
  view::PaintTextView(view, false);
  const std::uint16_t offset = input.Word();
  if (view::ScrollToOffset(view, offset) == 1) Check(view->topRow <= view->lastTopRow);
  view::ScrollToTopLineOffset(view, view::TopLineOffset(*view));
  view::ShowHeadingBox(view);
}

void CheckHeadings(std::span<const std::uint8_t> stream) {
  view::HeadingRef first;
  view::HeadingRef second;
  view::FindHeadings(stream, &first, &second);
  for (const view::HeadingRef* heading : {&first, &second}) {
    if (heading->text == nullptr) continue;
    Check(heading->text >= stream.data());
    Check(heading->text + heading->count < stream.data() + stream.size());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::headless::ResetAll();
  fuzz::FuzzInput whole(data, size);
  fuzz::FuzzInput input(whole.Bytes(fuzz::kArticleViewConditionBytes));
  const std::int32_t width = input.Pick(kWidths);
  const std::int32_t height = input.Pick(kHeights);
  const std::int32_t x = input.Pick(kOrigins);
  const std::int32_t y = input.Pick(kOrigins);
  FontSettings fonts;
  fonts.size = input.Pick(fuzz::kFontSizes);
  fonts.letterBase = input.Pick(kLetterBases);
  appState.fontSettings = fonts;
  appState.appFlags = static_cast<AppFlags>(input.Word()) << 16 | input.Word();
  appState.surroundingGutter = input.Byte() % 8;
  const std::int32_t secondWidth = input.Pick(kWidths);
  const std::span<const std::uint8_t> stream = whole.Rest();

  platform::Surface* surface = platform::headless::CreateTestSurface(width, height);
  const platform::Rect rect{x, y, x + width, y + height};
  TextView* view = view::CreateTextView(surface, &rect, fonts, input.Byte() % 4);
  appState.articleView = view;

  CheckHeadings(stream);
  platform::HeapBuffer text = fuzz::ExactBuffer(stream);
  if (view::LayoutText(view, std::move(text), true) == view::kViewDone) {
    CheckLines(*view);
    Scroll(view, input);
    Highlight(view, input);
    exporting::RenderArticleText(view::StreamBytes(view->text));
    Check(platform::headless::MessageBoxCalls().empty());
    if (view::ResizeTextView(view, secondWidth, height) == view::kViewDone) {
      CheckLines(*view);
      Scroll(view, input);
    }
    fonts.size = input.Pick(fuzz::kFontSizes);
    view::SetTextViewFonts(view, &fonts);
    CheckLines(*view);
  }
  appState.articleView = nullptr;
  view::DestroyTextView(view, true);
  platform::headless::DestroyTestSurface(surface);
  return 0;
}
