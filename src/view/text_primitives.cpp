/*
 * Measures and draws runs of stored book bytes on a platform surface. Each function cuts its run
 * at the first NUL or at count, whichever comes first. It converts the result with
 * book::ToDisplayText into the shared conversion buffer and passes the units to the platform text
 * calls. A failed conversion yields an empty result or draws nothing. The two measuring calls run
 * with the Reverse option cleared for their duration; drawing leaves it as set. Every rectangle is
 * built with HeldSum, so right and bottom edges stay within 32 bits.
 */
#include <cstring>

#include "book/letters.h"
#include "state/app_state.h"
#include "view/text_view.h"
#include "view/view_lines.h"

namespace velmora::view {
namespace {

// Clears the Reverse option for its lifetime, so that widths are taken on the
// bytes in stored order whatever the display shows.
class ReverseSuspended {
 public:
  // Saves only the Reverse bit, so the destructor restores that bit alone. Copying is deleted so
  // that one saved bit is put back by one object only.
  ReverseSuspended() : saved_(appState.appFlags & ReverseOption) {
    appState.appFlags &= ~ReverseOption;
  }
  // ORs the saved bit back. If Reverse was clear on entry, nothing is set here.
  ~ReverseSuspended() { appState.appFlags |= saved_; }
  ReverseSuspended(const ReverseSuspended&) = delete;
  ReverseSuspended& operator=(const ReverseSuspended&) = delete;

 private:
  AppFlags saved_;
};

// The stored bytes of `text` before its NUL, at most `count`. Converted units
// are counted from the source: a LetterBase may map a letter to unit 0.
std::int32_t StoredLength(const std::uint8_t* text, std::int32_t count) {
  // A count of zero or less gives an empty run without reading text.
  if (count <= 0) return 0;
  // Example: "ab\0c" with count 4 gives 2, and "abc" with count 2 gives 2.
  const void* nul = std::memchr(text, 0, static_cast<std::size_t>(count));
  return nul == nullptr ? count
                        : static_cast<std::int32_t>(static_cast<const std::uint8_t*>(nul) - text);
}

}  // namespace

RunFit MeasureFit(platform::Surface* surface, const std::uint8_t* text, std::int32_t maxWidth,
                  std::int32_t count) {
  const ReverseSuspended suspended;
  const std::int32_t length = StoredLength(text, count);
  const char16_t* units = book::ToDisplayText(text, length, &book::TheConversionBuffer());
  // A failed conversion returns a RunFit with its default values.
  if (units == nullptr) return {};
  RunFit fit;
  // FitText gives how many units fit within maxWidth. The width is then measured over just those
  // units, not the whole run.
  fit.count = platform::FitText(surface, units, length, maxWidth);
  fit.width = platform::TextExtent(surface, units, fit.count).width;
  return fit;
}

platform::Size MeasureRunExtent(platform::Surface* surface, const std::uint8_t* text,
                                std::int32_t count) {
  const ReverseSuspended suspended;
  const std::int32_t length = StoredLength(text, count);
  const char16_t* units = book::ToDisplayText(text, length, &book::TheConversionBuffer());
  if (units == nullptr) return {};
  return platform::TextExtent(surface, units, length);
}

void DrawRun(platform::Surface* surface, const std::uint8_t* text, std::int32_t count,
             std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
  const std::int32_t length = StoredLength(text, count);
  const char16_t* units = book::ToDisplayText(text, length, &book::TheConversionBuffer());
  if (units == nullptr) return;
  // The box's right and bottom edges are x+w and y+h, held to 32 bits.
  platform::DrawTextInBox(surface, units, length, {x, y, HeldSum(x, w), HeldSum(y, h)});
}

void DrawColouredRun(platform::Surface* surface, const std::uint8_t* text, std::int32_t count,
                     std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                     platform::Colour textColour, platform::Colour backColour) {
  // Both colours are set before drawing and restored in reverse order afterwards, so the surface
  // ends with the colours it had.
  const platform::Colour oldText = platform::SetTextColour(surface, textColour);
  const platform::Colour oldBack = platform::SetBackgroundColour(surface, backColour);
  DrawRun(surface, text, count, x, y, w, h);
  platform::SetBackgroundColour(surface, oldBack);
  platform::SetTextColour(surface, oldText);
}

void FillViewRect(platform::Surface* surface, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, platform::StockBrush brush) {
  platform::FillRect(surface, {x, y, HeldSum(x, width), HeldSum(y, height)},
                     platform::GetStockBrush(brush));
}

}  // namespace velmora::view
