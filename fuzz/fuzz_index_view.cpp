// Fuzzes an index record, with a stored bookmark list, through the table of
// contents: PrependBookmarks, LayoutIndex at a list size and font size taken
// from the input, UncoverArticle, the keyboard cursor, painting, scrolling
// to the end and back, taps across the list (which open and close
// headings), and a new size with the expansion carried across. The input
// starts with the conditions, then the bookmarks (a count byte and the
// numbers); the rest is the record, in
// a block of exactly its size.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "fuzz_input.h"
#include "index/bookmarks.h"
#include "index/index_cursor.h"
#include "index/index_rows.h"
#include "index/index_view.h"
#include "platform/headless/headless.h"
#include "platform/memory.h"
#include "state/app_state.h"

namespace {

using namespace velmora;
using fuzz::Check;
using index::IndexView;

constexpr std::int32_t kWidths[] = {1, 9, 14, 40, 120, 240, 480, 1000};
constexpr std::int32_t kHeights[] = {1, 15, 40, 160, 320, 2000};
constexpr index::CursorMove kMoves[] = {index::CursorMove::kUp,     index::CursorMove::kDown,
                                        index::CursorMove::kPageUp, index::CursorMove::kPageDown,
                                        index::CursorMove::kHome,   index::CursorMove::kEnd};
// Bookmark lists up to this long; longer ones only repeat the same walks.
constexpr std::uint32_t kMaxBookmarks = 40;

// The stored list as LoadBookmarks leaves it: values, then a 0.
void SetBookmarks(fuzz::FuzzInput& input) {
  const std::uint32_t count = input.Byte() % (kMaxBookmarks + 1);
  appState.bookmarkList = platform::HeapAllocateArray<std::uint16_t>(count + 1);
  for (std::uint32_t i = 0; i < count; ++i) appState.bookmarkList[i] = input.Word();
  appState.bookmarkList[count] = 0;
  appState.bookmarkCount = static_cast<std::uint16_t>(count);
}

// What every layout promises: rows inside the buffer, ended by the end row,
// and visibleRows counting the rows shown.
void CheckRows(const IndexView& view) {
  if (!view.data || !view.lines) return;
  std::uint32_t visible = 0;
  std::uint32_t index = 0;
  for (; view.lines[index].flags != 0; ++index) {
    const index::IndexLine& row = view.lines[index];
    Check(row.textOffset + row.length <= view.data.size);
    if ((row.flags & index::kRowVisible) != 0) ++visible;
  }
  Check(index == view.lineCount);
  Check(visible == view.visibleRows);
  Check(view.lastTopRow <= view.visibleRows);
}

// Pages to the end and back, by at least a 32nd of the rows so that the
// walk stays short.
void ScrollToTheEndAndBack(IndexView* view) {
  const std::int32_t page = std::max(view->rowsPainted - 1, view->visibleRows / 32 + 1);
  for (std::int32_t delta : {page, -page}) {
    for (int moves = 0; moves <= 40; ++moves) {
      if (index::ScrollIndexView(view, delta) == index::kIndexUnmoved) break;
      Check(view->topRow <= view->lastTopRow);
      platform::headless::ClearDrawCalls(view->dc);
    }
  }
}

void Tap(IndexView* view, fuzz::FuzzInput& input) {
  const std::int32_t px = view->left + input.Byte() * view->width / 255;
  const std::int32_t py = view->top + input.Word() % (view->height + 2);
  index::HitTestIndex(view, px, py);
  CheckRows(*view);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::headless::ResetAll();
  fuzz::FuzzInput whole(data, size);
  fuzz::FuzzInput input(whole.Bytes(fuzz::kIndexViewConditionBytes));
  const std::int32_t width = input.Pick(kWidths);
  const std::int32_t height = input.Pick(kHeights);
  const std::int32_t secondWidth = input.Pick(kWidths);
  FontSettings fonts;
  fonts.size = input.Pick(fuzz::kFontSizes);
  fonts.letterBase = kLetterBaseUnicode;
  appState.appFlags = input.Byte() & 1 ? ReverseOption : 0;
  const std::uint16_t article = input.Word();
  SetBookmarks(whole);
  const std::span<const std::uint8_t> record = whole.Rest();

  platform::Surface* surface = platform::headless::CreateTestSurface(width, height);
  IndexView* view = index::CreateIndexView(surface, {0, 0, width, height}, fonts, input.Byte() % 3);

  platform::HeapBuffer joined = index::PrependBookmarks(fuzz::ExactBuffer(record));
  Check(joined.size <= index::kMaxIndexBytes || joined.size == record.size());
  if (index::LayoutIndex(view, std::move(joined), false) == index::kIndexDone) {
    CheckRows(*view);
    index::UncoverArticle(view, article);
    index::PlaceIndexCursor(view, article);
    CheckRows(*view);
    index::PaintIndexView(view, true);
    ScrollToTheEndAndBack(view);
    for (int i = 0; i < 3; ++i) Tap(view, input);
    for (int i = 0; i < 4; ++i) index::MoveIndexCursor(view, input.Pick(kMoves));
    const std::int32_t cursor = index::CursorEntryIndex(*view);
    index::ExpansionState expansion = index::SaveExpansion(view);
    if (index::ResizeIndexView(view, secondWidth, height) == index::kIndexDone) {
      index::RestoreExpansion(view, expansion.get());
      index::SetCursorEntryIndex(view, cursor);
      CheckRows(*view);
      index::PaintIndexView(view, true);
      ScrollToTheEndAndBack(view);
      Tap(view, input);
    }
  }
  index::DestroyIndexView(view, true);
  platform::headless::DestroyTestSurface(surface);
  index::FreeBookmarks();
  return 0;
}
