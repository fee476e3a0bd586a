// The Find All list: every hit of the pattern, one row a hit, in the order
// Search Again visits them from the first article. The total stands in the
// top row; each run of hits of one section is headed by a row with the
// section's name and its count. A hit's row shows its article's name at the
// right and the hit amid a few words of its Paragraph, right to left, the
// hit's letters marked as the article view marks a search hit. Rows are
// made when painted, and only those on screen are painted.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory.h"
#include "platform/surface.h"
#include "search/found_hits.h"
#include "state/app_state.h"

namespace velmora::search {

// Pixels between a row's text and the list's right edge, and between the
// parts of a row; hit rows stand one more step in than section rows.
inline constexpr std::int32_t kListMargin = 4;
inline constexpr std::int32_t kListIndent = 13;
inline constexpr std::int32_t kListGap = 8;
// The keyboard cursor's band behind its row.
inline constexpr platform::Colour kListCursorColour = 0x00F0D8B0;  // RGB 176, 216, 240

enum class ListRowKind { kTotal, kSection, kHit, kNone };

// What one row shows: the total, section `section`, or hit `hit` (of
// section `section`); kNone beyond the last row.
struct ListRow {
  ListRowKind kind = ListRowKind::kNone;
  std::uint32_t section = 0;
  std::uint32_t hit = 0;
};

struct FindAllList {
  FoundHits found;
  platform::Surface* dc = nullptr;        // not owned
  platform::Rect rect;                    // the rows' area
  platform::Font* hitFont = nullptr;      // owned
  platform::Font* sectionFont = nullptr;  // owned: the same, bold
  std::int32_t rowHeight = 1;
  std::uint32_t topRow = 0;
  std::uint32_t lastTopRow = 0;
  std::uint32_t cursorRow = 0;  // always the row of a hit
  // The stream of the article whose hit was painted last, kept for the next
  // row of the same article.
  std::uint16_t streamArticle = 0;
  platform::HeapBuffer stream;
};

// --- Rows -------------------------------------------------------------------
// The total's row, a row per section and one per hit.
std::uint32_t ListRowCount(const FindAllList& list);
ListRow RowAt(const FindAllList& list, std::uint32_t row);
// The row of hit `hit` (< the hit count).
std::uint32_t RowOfHit(const FindAllList& list, std::uint32_t hit);

// --- Layout -----------------------------------------------------------------
// Places the list on `dc` (not owned) in `rect`, with fonts made from
// `fonts` (the reader's face and size) the first time; the cursor stays on
// its hit and in view. Rows are as high as the font's cells.
void PlaceFindAllList(FindAllList* list, platform::Surface* dc, const platform::Rect& rect,
                      const FontSettings& fonts);
// Whole rows that fit in the list's height (at least 1).
std::uint32_t RowsShown(const FindAllList& list);
// Frees the fonts and the kept stream (the hits stay).
void ReleaseFindAllList(FindAllList* list);

// --- Painting ---------------------------------------------------------------
// Paints the rows from topRow that fit, on white.
void PaintFindAllList(FindAllList* list);
// The total as the top row writes it ("27 hits").
std::u16string TotalText(const FindAllList& list);

// --- Input ------------------------------------------------------------------
// The hit whose row holds the point (x, y) of the list's surface; -1 for
// the total's row, a section's row, or no row.
std::int64_t HitAtPoint(const FindAllList& list, std::int32_t x, std::int32_t y);
// Moves the cursor for Up, Down, Page Up, Page Down, Home or End (a
// virtual-key code), scrolling so that it stays in view. False for any other
// key.
bool MoveListCursor(FindAllList* list, std::uint32_t key);
// Moves topRow by `delta` rows, within 0..lastTopRow. False when it stays.
bool ScrollFindAllList(FindAllList* list, std::int64_t delta);
// The hit the cursor is on.
std::uint32_t CursorHit(const FindAllList& list);

}  // namespace velmora::search
