// Painting the Find All list: only the rows that fit, each from the hits'
// own data, right to left through the article view's text primitives.
#include <algorithm>
#include <string>

#include "book/book_format.h"
#include "book/letters.h"
#include "book/record.h"
#include "resources/find_all_texts.h"
#include "search/find_all_list.h"
#include "search/hit_context.h"
#include "view/text_view.h"

namespace velmora::search {
namespace {

// The search highlight's colours, as the article view marks a hit.
constexpr platform::Colour kHitText = platform::kColourBlue;
constexpr platform::Colour kHitBack = platform::kColourYellow;

std::u16string Digits(std::uint32_t number) {
  const std::string digits = std::to_string(number);
  return {digits.begin(), digits.end()};
}

// Draws `text` with its right end at `right`; returns its left end.
std::int32_t DrawUnitsLeftOf(FindAllList* list, std::u16string_view text, std::int32_t right,
                             std::int32_t y, platform::Colour back) {
  const auto count = static_cast<std::int32_t>(text.size());
  const std::int32_t width = platform::TextExtent(list->dc, text.data(), count).width;
  platform::SetBackgroundColour(list->dc, back);
  platform::DrawTextInBox(list->dc, text.data(), count,
                          {right - width, y, right, y + list->rowHeight});
  return right - width;
}

// Draws stored bytes (display order) with their right end at `right`;
// returns their left end.
std::int32_t DrawStoredLeftOf(FindAllList* list, std::span<const std::uint8_t> text,
                              std::int32_t right, std::int32_t y, platform::Colour colour,
                              platform::Colour back) {
  const auto count = static_cast<std::int32_t>(text.size());
  if (count == 0) return right;
  const std::int32_t width = view::MeasureRunExtent(list->dc, text.data(), count).width;
  view::DrawColouredRun(list->dc, text.data(), count, right - width, y, width, list->rowHeight,
                        colour, back);
  return right - width;
}

std::int32_t StoredWidth(FindAllList* list, const std::uint8_t* text, std::uint16_t from,
                         std::uint16_t to) {
  return to > from ? view::MeasureRunExtent(list->dc, text + from, to - from).width : 0;
}

// The stream of `article`, loaded unless it is the one kept.
std::span<const std::uint8_t> StreamOf(FindAllList* list, std::uint16_t article) {
  if (list->streamArticle != article || !list->stream) {
    list->stream = book::LoadBookRecord(article, nullptr);
    list->streamArticle = list->stream ? article : 0;
  }
  return {list->stream.get(), list->stream.size};
}

void PaintTotal(FindAllList* list, std::int32_t y) {
  const std::u16string text = TotalText(*list);
  platform::SelectFont(list->dc, list->hitFont);
  platform::SetTextColour(list->dc, platform::kColourBlack);
  DrawUnitsLeftOf(list, text, list->rect.right - kListMargin, y, platform::kColourWhite);
}

// The section's name at the right, its count to the left of it.
void PaintSection(FindAllList* list, const HitSection& section, std::int32_t y) {
  platform::SelectFont(list->dc, list->sectionFont);
  const std::int32_t nameLeft = DrawStoredLeftOf(list, EntryText(list->found, section.heading),
                                                 list->rect.right - kListMargin, y,
                                                 platform::kColourBlue, platform::kColourWhite);
  platform::SetTextColour(list->dc, platform::kColourBlue);
  DrawUnitsLeftOf(list, Digits(section.hitCount), nameLeft - kListGap, y, platform::kColourWhite);
}

// The article's name at the right, then the hit amid its context, words
// cut from it when the row is too narrow.
void PaintHit(FindAllList* list, const FoundHit& hit, bool onCursor, std::int32_t y) {
  const platform::Colour back = onCursor ? kListCursorColour : platform::kColourWhite;
  if (onCursor) {
    if (platform::Brush* brush = platform::CreateSolidBrush(back)) {
      platform::FillRect(list->dc, {list->rect.left, y, list->rect.right, y + list->rowHeight},
                         brush);
      platform::DeleteBrush(brush);
    }
  }
  platform::SelectFont(list->dc, list->hitFont);
  const std::uint32_t entry =
      list->found.articleEntry ? list->found.articleEntry[hit.article] : kNoEntry;
  std::int32_t right = DrawStoredLeftOf(list, EntryText(list->found, entry),
                                        list->rect.right - kListMargin - kListIndent, y,
                                        platform::kColourBlack, back) -
                       kListGap;
  if (entry == kNoEntry) {
    platform::SetTextColour(list->dc, platform::kColourBlack);
    right = DrawUnitsLeftOf(list, Digits(hit.article), right, y, back) - kListGap;
  }

  const std::span<const std::uint8_t> stream = StreamOf(list, hit.article);
  if (stream.empty()) return;
  HitContext context = ContextOfHit(stream, hit.offset, hit.length, kContextWords);
  const std::uint8_t* text = stream.data();
  const auto afterHit = static_cast<std::uint16_t>(context.high + 1);
  // Whole words go first from the end read last, then from the end read
  // first, until the row holds the rest.
  const std::int32_t room = right - (list->rect.left + kListMargin);
  while (StoredWidth(list, text, context.first, context.end) > room) {
    if (context.first < context.low) {
      while (context.first < context.low && text[context.first] != ' ') ++context.first;
      if (context.first < context.low) ++context.first;
    } else if (context.end > afterHit) {
      while (context.end > afterHit && text[context.end - 1] != ' ') --context.end;
      if (context.end > afterHit) --context.end;
    } else {
      break;
    }
  }
  // The context as one run (a space at a run's end would move to its other
  // end in drawing), then the hit over it in the highlight's colours. The
  // Reverse option draws the run's units the other way round.
  const std::int32_t left = DrawStoredLeftOf(list, {text + context.first, text + context.end},
                                             right, y, platform::kColourBlack, back);
  const std::int32_t hitRight = book::DisplayRunsReversed()
                                    ? left + StoredWidth(list, text, context.low, context.end)
                                    : left + StoredWidth(list, text, context.first, afterHit);
  DrawStoredLeftOf(list, {text + context.low, text + afterHit}, hitRight, y, kHitText, kHitBack);
}

}  // namespace

std::u16string TotalText(const FindAllList& list) {
  const std::uint32_t total = list.found.hitCount;
  return Digits(total) + std::u16string(total == 1 ? resources::kOneHitWord : resources::kHitsWord);
}

void PaintFindAllList(FindAllList* list) {
  if (list == nullptr || list->dc == nullptr) return;
  const platform::Rect& rect = list->rect;
  view::FillViewRect(list->dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     platform::StockBrush::kWhite);
  platform::Font* savedFont = platform::SelectFont(list->dc, list->hitFont);
  const platform::Colour savedText = platform::GetTextColour(list->dc);
  const platform::Colour savedBack =
      platform::SetBackgroundColour(list->dc, platform::kColourWhite);

  const std::uint32_t shown = RowsShown(*list);
  std::int32_t y = rect.top;
  for (std::uint32_t i = 0; i < shown; ++i, y += list->rowHeight) {
    const std::uint32_t index = list->topRow + i;
    const ListRow row = RowAt(*list, index);
    if (row.kind == ListRowKind::kNone) break;
    switch (row.kind) {
      case ListRowKind::kTotal:
        PaintTotal(list, y);
        break;
      case ListRowKind::kSection:
        PaintSection(list, list->found.sections[row.section], y);
        break;
      case ListRowKind::kHit:
        PaintHit(list, list->found.hits[row.hit], index == list->cursorRow, y);
        break;
      case ListRowKind::kNone:
        break;
    }
  }

  platform::SetBackgroundColour(list->dc, savedBack);
  platform::SetTextColour(list->dc, savedText);
  platform::SelectFont(list->dc, savedFont);
}

}  // namespace velmora::search
