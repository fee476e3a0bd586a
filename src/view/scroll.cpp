/*
 * Scrolls a TextView by rows and pages it in response to taps. ScrollTextView moves topRow by a
 * delta. It clamps below at 0 and, when limited or past rowCount, stops at lastTopRow. Depending
 * on mode it then repaints or only reports whether the view moved. TapPage accepts a point inside
 * the view or its gutter. It takes the step size from PageStepRows and its sign from the half of
 * the view that was tapped, then scrolls with the limit on. SyncScrollBar then copies topRow and
 * lastTopRow to the window's vertical scroll bar. The page step, the tap options and the scroll
 * bar are all read from appState.appFlags.
 */
#include "view/scroll.h"

#include <cstdlib>

#include "platform/window.h"
#include "state/app_state.h"
#include "view/paint.h"

namespace velmora::view {
namespace {

// Page step codes that page by half the rows shown; any other code pages by
// the rows shown less one.
constexpr AppFlags kHalfPageStep = 2;
constexpr AppFlags kOtherHalfPageStep = 4;

}  // namespace

// The step code is a field of appFlags starting at fieldShift. For example, with 11 rows painted,
// codes 2 and 4 give 5 rows and any other code gives 10.
std::int32_t PageStepRows(const TextView& view, int fieldShift) {
  const AppFlags code = (appState.appFlags >> fieldShift) & kPageStepFieldMask;
  if (code == kHalfPageStep || code == kOtherHalfPageStep) return view.rowsPainted / 2;
  return view.rowsPainted - 1;
}

// Returns kViewMissing for a null view. Example: topRow 12 equals lastTopRow and delta is 3, so
// target 15 is at or past topRow at the end, and the call returns kViewUnmoved without touching
// the view. A negative target always becomes row 0.
int ScrollTextView(TextView* view, std::int32_t delta, int mode, bool limit) {
  if (view == nullptr) return kViewMissing;
  std::int32_t target = view->topRow + delta;
  if (target < 0) {
    target = 0;
  } else if (limit || target > view->rowCount) {
    // At its end the view does not move down any further.
    if (target >= view->topRow && view->topRow >= view->lastTopRow) return kViewUnmoved;
    if (target > view->rowCount) target = view->lastTopRow;
  }
  // Only kScrollAndPaint skips the repaint when the position is unchanged. Any other painting mode
  // repaints even then.
  if (mode == kScrollAndPaint && target == view->topRow) return kViewUnmoved;
  const bool changed = target != view->topRow;
  view->topRow = static_cast<std::uint16_t>(target);
  // Move-only mode never paints and only tells whether topRow changed.
  if (mode != kScrollMoveOnly) return PaintTextView(view, true);
  return changed ? kViewMovedUnpainted : kViewUnmoved;
}

void SyncScrollBar(platform::WindowHandle window) {
  const TextView* view = appState.articleView;
  // Does nothing unless the scroll-bar flag is set and an article view exists.
  if ((appState.appFlags & kFlagsScrollBar) == 0 || view == nullptr) return;
  platform::ScrollBarState state;
  state.maximum = view->lastTopRow;
  state.position = view->topRow;
  platform::SetVerticalScrollBar(window, state, true);
}

bool HitViewArea(const TextView* view, std::int32_t px, std::int32_t py) {
  if (view == nullptr) return false;
  // In 64 bits, so that no stored gutter overflows.
  const std::int64_t gutter = appState.surroundingGutter;
  const std::int64_t x = view->x;
  const std::int64_t y = view->y;
  return x - gutter <= px && px <= x + view->width + gutter && y - gutter <= py &&
         py <= y + view->height + gutter;
}

int TapPage(platform::WindowHandle window, TextView* view, std::int32_t px, std::int32_t py,
            int mode) {
  // Returns 0 when the point misses the view or tap paging is off, and 1 once the view has been
  // paged.
  if (!HitViewArea(view, px, py)) return 0;
  if ((appState.appFlags & kFlagsTapPaging) == 0) return 0;
  const bool vertical = (appState.appFlags & kFlagsTapVertical) != 0;
  const std::int32_t position = vertical ? py : px;
  const std::int32_t middle = vertical ? view->y + view->height / 2 : view->x + view->width / 2;
  // The absolute value keeps the step a forward count, so with no rows painted the rows-less-one
  // result of -1 still pages by 1.
  std::int32_t step = std::abs(PageStepRows(*view, kTapPageStepShift));
  // Example: view y 0, height 300, so middle is 150. A vertical tap at y 100 pages back and one at
  // y 150 pages forward.
  if (position < middle) step = -step;
  ScrollTextView(view, step, mode, true);
  SyncScrollBar(window);
  return 1;
}

}  // namespace velmora::view
