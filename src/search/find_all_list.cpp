// The Find All list's rows, layout and input.
#include <algorithm>

#include "book/book_format.h"
#include "platform/messages.h"
#include "search/find_all_list.h"
#include "view/text_view.h"

namespace velmora::search {
namespace {

// Section `section`'s own row: after the total's row, every section row and
// every hit before it.
std::uint32_t SectionRow(const FindAllList& list, std::uint32_t section) {
  // Example: with sections whose firstHit is 0 and 3, section 0 is row 1 (hits 0 to 2 fill rows 2
  // to 4) and section 1 is row 1+1+3 = 5. Sections must be in ascending firstHit order for the
  // binary search in RowAt.
  return 1 + section + list.found.sections[section].firstHit;
}

// Keeps topRow within its range and the cursor's row in view.
void KeepCursorInView(FindAllList* list) {
  const std::uint32_t shown = RowsShown(*list);
  if (list->cursorRow < list->topRow) list->topRow = list->cursorRow;
  // For example, with topRow 0, 10 rows shown and cursorRow 12, topRow becomes 3.
  if (list->cursorRow >= list->topRow + shown) list->topRow = list->cursorRow - shown + 1;
  // The first hit's rows start the list, with the total and its section.
  if (CursorHit(*list) == 0) list->topRow = 0;
  // This clamp comes last, so the result stays within range even when the cursor sits near the
  // end.
  list->topRow = std::min(list->topRow, list->lastTopRow);
}

// The hit of `row`, or, for a total's or a section's row, of the row after.
std::uint32_t HitAtOrAfter(const FindAllList& list, std::uint32_t row) {
  // Walks down from row to the first hit row; past the last row it gives the last hit. It is
  // called only when there is at least one hit.
  for (;; ++row) {
    const ListRow at = RowAt(list, row);
    if (at.kind == ListRowKind::kHit) return at.hit;
    if (at.kind == ListRowKind::kNone) return list.found.hitCount - 1;
  }
}

}  // namespace

std::uint32_t ListRowCount(const FindAllList& list) {
  // Example: 2 sections and 5 hits give 8 rows.
  return 1 + list.found.sectionCount + list.found.hitCount;
}

ListRow RowAt(const FindAllList& list, std::uint32_t row) {
  if (row == 0) return {ListRowKind::kTotal, 0, 0};
  if (row >= ListRowCount(list)) return {};
  // The last section whose row is at or above `row`.
  std::uint32_t low = 0;
  std::uint32_t high = list.found.sectionCount;
  while (high - low > 1) {
    const std::uint32_t middle = low + (high - low) / 2;
    (SectionRow(list, middle) <= row ? low : high) = middle;
  }
  const std::uint32_t sectionRow = SectionRow(list, low);
  if (row == sectionRow) return {ListRowKind::kSection, low, 0};
  return {ListRowKind::kHit, low, list.found.sections[low].firstHit + (row - sectionRow - 1)};
}

std::uint32_t RowOfHit(const FindAllList& list, std::uint32_t hit) {
  // The first section beyond the hit; the hit's own is the one before.
  const HitSection* sections = list.found.sections.get();
  // upper_bound finds the first section whose firstHit exceeds hit, so its predecessor holds the
  // hit.
  const HitSection* after = std::upper_bound(
      sections, sections + list.found.sectionCount, hit,
      [](std::uint32_t wanted, const HitSection& s) { return wanted < s.firstHit; });
  const auto section = static_cast<std::uint32_t>(after - sections) - 1;
  // The row is the total's row, plus section+1 section rows, plus hit rows before it: hit 3 in
  // section 1 gives 2+1+3 = 6, matching RowAt.
  return 2 + section + hit;
}

std::uint32_t RowsShown(const FindAllList& list) {
  const std::int32_t height = list.rect.bottom - list.rect.top;
  // Example: a rect 100 high with rowHeight 16 shows 6 rows. Both max calls keep the result at
  // least 1 and avoid dividing by zero.
  return static_cast<std::uint32_t>(std::max(1, height / std::max(1, list.rowHeight)));
}

void PlaceFindAllList(FindAllList* list, platform::Surface* dc, const platform::Rect& rect,
                      const FontSettings& fonts) {
  list->dc = dc;
  list->rect = rect;
  // The fonts are created only at the first placing, so later placings (WM_SIZE) keep them even if
  // the fonts argument differs.
  if (list->hitFont == nullptr) {
    list->hitFont = platform::CreateFont(view::StyleFontDescription(fonts, view::kDefaultFontKey));
    list->sectionFont = platform::CreateFont(
        view::StyleFontDescription(fonts, view::kDefaultFontKey | book::StyleBold));
  }
  platform::Font* saved = platform::SelectFont(dc, list->hitFont);
  list->rowHeight = std::max(1, platform::GetTextMetrics(dc).height);
  platform::SelectFont(dc, list->sectionFont);
  // Every row uses the taller of the two fonts' heights, so bold section rows and hit rows share
  // one pitch.
  list->rowHeight = std::max(list->rowHeight, platform::GetTextMetrics(dc).height);
  platform::SelectFont(dc, saved);
  const std::uint32_t rows = ListRowCount(*list);
  const std::uint32_t shown = RowsShown(*list);
  // Example: 8 rows with 6 shown gives lastTopRow 2.
  list->lastTopRow = rows > shown ? rows - shown : 0;
  // A fresh list has cursorRow 0, the total's row, so the first placing moves the cursor to the
  // first hit. On a resize, a cursor already on a hit stays where it is.
  if (list->found.hitCount != 0 && RowAt(*list, list->cursorRow).kind != ListRowKind::kHit) {
    list->cursorRow = RowOfHit(*list, 0);
  }
  KeepCursorInView(list);
}

void ReleaseFindAllList(FindAllList* list) {
  if (list->hitFont != nullptr) platform::DeleteFont(list->hitFont);
  if (list->sectionFont != nullptr) platform::DeleteFont(list->sectionFont);
  list->hitFont = nullptr;
  list->sectionFont = nullptr;
  // The stream and its article number are cleared too, so the next list starts without either.
  list->stream = {};
  list->streamArticle = 0;
}

std::int64_t HitAtPoint(const FindAllList& list, std::int32_t x, std::int32_t y) {
  if (x < list.rect.left || x >= list.rect.right || y < list.rect.top || y >= list.rect.bottom) {
    return -1;
  }
  const auto shownRow = static_cast<std::uint32_t>((y - list.rect.top) / list.rowHeight);
  // A tap on a partly shown bottom row, below the rows RowsShown counts, chooses nothing.
  if (shownRow >= RowsShown(list)) return -1;
  const ListRow row = RowAt(list, list.topRow + shownRow);
  return row.kind == ListRowKind::kHit ? static_cast<std::int64_t>(row.hit) : -1;
}

std::uint32_t CursorHit(const FindAllList& list) {
  const ListRow row = RowAt(list, list.cursorRow);
  return row.kind == ListRowKind::kHit ? row.hit : 0;
}

bool MoveListCursor(FindAllList* list, std::uint32_t key) {
  if (list->found.hitCount == 0) return false;
  const std::uint32_t last = list->found.hitCount - 1;
  const std::uint32_t hit = CursorHit(*list);
  const std::uint32_t shown = RowsShown(*list);
  std::uint32_t target = hit;
  switch (key) {
    case platform::VK_UP:
      // Up and Down move by hit and skip section rows: from hit 3 (row 6), Up goes to hit 2 (row
      // 4), passing section row 5.
      target = hit == 0 ? 0 : hit - 1;
      break;
    case platform::VK_DOWN:
      target = std::min(last, hit + 1);
      break;
    case platform::VK_PRIOR:
      // A page up, rows and cursor alike.
      list->topRow = list->topRow > shown ? list->topRow - shown : 0;
      target = HitAtOrAfter(*list, list->cursorRow > shown ? list->cursorRow - shown : 0);
      break;
    case platform::VK_NEXT:
      list->topRow = std::min(list->lastTopRow, list->topRow + shown);
      // Paging past the end gives the last hit, through HitAtOrAfter's kNone case.
      target = HitAtOrAfter(*list, list->cursorRow + shown);
      break;
    case platform::VK_HOME:
      target = 0;
      break;
    case platform::VK_END:
      target = last;
      break;
    default:
      return false;
  }
  // The target is a hit index no greater than last, so the cursor ends on a hit row.
  list->cursorRow = RowOfHit(*list, target);
  KeepCursorInView(list);
  return true;
}

bool ScrollFindAllList(FindAllList* list, std::int64_t delta) {
  // The signed delta is clamped into [0, lastTopRow]. If topRow would not change, the function
  // returns false so the caller skips the repaint. The cursor is not moved, so it may scroll out
  // of view.
  const std::int64_t wanted = static_cast<std::int64_t>(list->topRow) + delta;
  const auto target = static_cast<std::uint32_t>(
      std::clamp<std::int64_t>(wanted, 0, static_cast<std::int64_t>(list->lastTopRow)));
  if (target == list->topRow) return false;
  list->topRow = target;
  return true;
}

}  // namespace velmora::search
