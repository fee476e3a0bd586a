/*
 * Runs Find All: FindAll gathers every hit of the stored pattern and, when there is at least one,
 * runs a modal list dialog over them. After the dialog closes, the chosen hit is handed to
 * ShowFoundHit. The dialog's state sits in three file-scope variables (the list, its window and
 * the chosen index); RunFindAllList resets them before the dialog and clears the list afterwards.
 * The dialog procedure places the list on the dialog's surface when it opens. It passes keys,
 * scroll-bar requests and taps to the find_all_list functions and repaints after each change. On
 * destroy it releases the surface and the fonts.
 */
#include "search/find_all_dialog.h"

#include <algorithm>
#include <string>

#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/find_all_texts.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "search/search_dialog.h"
#include "search/search_engine.h"
#include "state/app_state.h"
#include "state/screen.h"
#include "view/text_view.h"

namespace velmora::search {
namespace {

// The dialog's state, for one opening at a time (the dialog is modal).
FindAllList list;
// Set at WM_INITDIALOG and cleared at WM_DESTROY; the scroll-bar calls address this window.
platform::WindowHandle listWindow = nullptr;
// The hit chosen, or -1.
std::int64_t chosen = -1;

// The client area less the width of the vertical scroll bar at its right.
platform::Rect ListRect(platform::WindowHandle dialog) {
  platform::Rect rect = platform::GetClientRect(dialog);
  // The list is laid out so that it never draws under the scroll bar.
  rect.right -= platform::GetSystemMetric(platform::SM_CXVSCROLL);
  return rect;
}

// Uses the open article view's fonts if there is a view, otherwise the saved settings, so the rows
// use the same faces as the reader's text.
const FontSettings& ReaderFonts() {
  const view::TextView* articleView = appState.articleView;
  return articleView != nullptr ? articleView->fonts : appState.fontSettings;
}

// Thumb positions travel in 16 bits: a list with more rows is shown on
// the scroll bar scaled down to this many steps.
constexpr std::uint64_t kMaxBarPosition = 0x7FFF;

// For example, a lastTopRow of 100000 gives 32767, while a lastTopRow of 40 gives 40, which is one
// bar step per row.
std::uint64_t BarMaximum() { return std::min<std::uint64_t>(list.lastTopRow, kMaxBarPosition); }

void SyncListScrollBar() {
  platform::ScrollBarState bar;
  bar.maximum = static_cast<std::int32_t>(BarMaximum());
  // This scales topRow into the bar's range: topRow 50000 of 100000 gives 50000*32767/100000 =
  // 16383. The zero test avoids dividing by zero.
  bar.position = static_cast<std::int32_t>(
      list.lastTopRow == 0 ? 0 : list.topRow * BarMaximum() / list.lastTopRow);
  platform::SetVerticalScrollBar(listWindow, bar, true);
}

// The top row of thumb position `position`.
std::int64_t RowOfBarPosition(std::uint16_t position) {
  if (BarMaximum() == 0) return 0;
  // This is the inverse of the scaling above: position 16383 with lastTopRow 100000 gives
  // 16383*100000/32767 = 49998 after integer division.
  return static_cast<std::int64_t>(position * std::uint64_t{list.lastTopRow} / BarMaximum());
}

// The bar is synced after every paint because keys and scrolling move topRow.
void Repaint() {
  PaintFindAllList(&list);
  SyncListScrollBar();
}

// The caption with the total, as the top row shows it.
void CaptionWithTotal(platform::WindowHandle dialog) {
  // The caption is set once at opening, since the hits do not change while the dialog runs.
  std::u16string caption(resources::kCaptionFindAll);
  caption += resources::kFindAllCaptionJoin;
  caption += TotalText(list);
  platform::SetControlText(dialog, caption);
}

void OpenFindAll(platform::WindowHandle dialog) {
  // This must be set before SyncListScrollBar below, which addresses listWindow.
  listWindow = dialog;
  // The surface taken here is released at WM_DESTROY. The first placing also creates the fonts and
  // puts the cursor on the first hit.
  PlaceFindAllList(&list, platform::GetWindowSurface(dialog), ListRect(dialog), ReaderFonts());
  CaptionWithTotal(dialog);
  SyncListScrollBar();
  screen::InitDialogScreen(dialog, screen::kFullScreenDialogFlags);
}

void Choose(platform::WindowHandle dialog, std::int64_t hit) {
  // A tap outside any hit row gives -1 and leaves the dialog open.
  if (hit < 0) return;
  chosen = hit;
  platform::EndDialog(dialog, platform::IDOK);
}

bool HandleKey(platform::WindowHandle dialog, std::uint32_t key) {
  switch (key) {
    case platform::VK_RETURN:
      // CursorHit gives 0 when the cursor is not on a hit row, so Return then shows the first hit.
      Choose(dialog, CursorHit(list));
      return true;
    default:
      // Keys that MoveListCursor does not take return false, so they get the default handling.
      if (!MoveListCursor(&list, key)) return false;
      Repaint();
      return true;
  }
}

// The rows a WM_VSCROLL request moves by.
std::int64_t ScrollDelta(platform::WParam wParam) {
  // The thumb cases turn the bar position back into a row and subtract the current top, because
  // ScrollFindAllList adds the delta to topRow.
  const auto page = static_cast<std::int64_t>(RowsShown(list));
  const auto top = static_cast<std::int64_t>(list.topRow);
  switch (platform::LowWord(wParam)) {
    case platform::SB_LINEUP:
      return -1;
    case platform::SB_LINEDOWN:
      return +1;
    case platform::SB_PAGEUP:
      return -page;
    case platform::SB_PAGEDOWN:
      return page;
    case platform::SB_THUMBPOSITION:
    case platform::SB_THUMBTRACK:
      return RowOfBarPosition(platform::HighWord(wParam)) - top;
    case platform::SB_TOP:
      return -top;
    case platform::SB_BOTTOM:
      return static_cast<std::int64_t>(list.lastTopRow) - top;
    default:
      return 0;
  }
}

}  // namespace

const FindAllList& FindAllListState() { return list; }

bool GatherHits(platform::WindowHandle owner, FoundHits* found) {
  const std::span<const std::uint8_t> pattern = StoredPattern();
  // A failure in FindAllHits returns false without a message box; only a count of zero shows "Not
  // Found!".
  if (pattern.empty() || !FindAllHits(found, pattern)) return false;
  if (found->hitCount != 0) return true;
  platform::ShowMessageBox(owner, resources::kMsgNotFound, resources::kCaptionVelmora,
                           platform::kMbOk);
  return false;
}

bool RunFindAllList(platform::WindowHandle owner, FoundHits found) {
  // The reset leaves hitFont null, so PlaceFindAllList creates fresh fonts, and it puts cursorRow
  // back at row 0.
  list = FindAllList{};
  list.found = std::move(found);
  chosen = -1;
  platform::DialogBoxParam(resources::kDialogFindAll, owner, FindAllDialogProc, 0);
  // chosen is checked against hitCount before it is used as an index.
  const bool picked = chosen >= 0 && chosen < list.found.hitCount;
  // The hit is copied before the list is cleared, because clearing lets go of the hits array.
  const FoundHit hit = picked ? list.found.hits[chosen] : FoundHit{};
  // The hits are let go with the list.
  list = FindAllList{};
  // The hit is shown only after the dialog has closed; the result is false if ShowFoundHit fails.
  return picked && ShowFoundHit(hit.article, hit.offset, hit.length);
}

void FindAll(platform::WindowHandle owner) {
  // With no pattern stored, the search dialog opens instead and no list is shown.
  if (StoredPattern().empty()) {
    RunSearchDialog(owner);
    return;
  }
  FoundHits found;
  if (GatherHits(owner, &found)) RunFindAllList(owner, std::move(found));
}

std::intptr_t FindAllDialogProc(platform::WindowHandle dialog, std::uint32_t message,
                                platform::WParam wParam, platform::LParam lParam) {
  switch (message) {
    case platform::WM_INITDIALOG:
      OpenFindAll(dialog);
      return 0;
    case platform::WM_SIZE:
      // This reuses the surface taken at opening; the fonts are kept because hitFont is no longer
      // null.
      PlaceFindAllList(&list, list.dc, ListRect(dialog), ReaderFonts());
      Repaint();
      return 0;
    case platform::WM_ACTIVATE:
      screen::HideTaskbarOnActivation(wParam);
      return 0;
    case platform::WM_PAINT:
      // The default handling then marks the dialog painted.
      PaintFindAllList(&list);
      return 0;
    case platform::WM_ERASEBKGND:
      // The paint covers the whole list.
      return 1;
    case platform::WM_GETDLGCODE:
      // Return reaches the list as a key, to choose, rather than as OK.
      return platform::DLGC_WANTALLKEYS;
    case platform::WM_KEYDOWN:
      return HandleKey(dialog, static_cast<std::uint32_t>(wParam)) ? 1 : 0;
    case platform::WM_VSCROLL:
      if (ScrollFindAllList(&list, ScrollDelta(wParam))) Repaint();
      // The request counts as handled whether or not the list moved; it repaints only on a move.
      return 1;
    case platform::WM_LBUTTONDOWN: {
      // lParam holds x in its low word and y in its high word. The casts to int16 keep negative
      // coordinates negative.
      const auto point = static_cast<platform::WParam>(lParam);
      Choose(dialog, HitAtPoint(list, static_cast<std::int16_t>(platform::LowWord(point)),
                                static_cast<std::int16_t>(platform::HighWord(point))));
      return 1;
    }
    case platform::WM_COMMAND:
      switch (platform::LowWord(wParam)) {
        case platform::IDOK:
        case platform::IDCANCEL:
          // OK and Cancel both end with IDCANCEL and leave chosen at -1, so nothing is shown; only
          // Choose ends with IDOK.
          platform::EndDialog(dialog, platform::IDCANCEL);
          return 1;
        default:
          return 0;
      }
    case platform::WM_DESTROY:
      // The pointers are cleared after release, so no stale surface or window remains between
      // openings.
      platform::ReleaseWindowSurface(dialog, list.dc);
      ReleaseFindAllList(&list);
      list.dc = nullptr;
      listWindow = nullptr;
      return 1;
    default:
      return 0;
  }
}

}  // namespace velmora::search
