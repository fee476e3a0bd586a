// The StyleFont rule and cache, and the view's life: creation, resizing,
// new fonts and destruction.
#include <gtest/gtest.h>

#include "book/book_format.h"
#include "view/paint.h"
#include "view_fixture.h"

namespace velmora::view {
namespace {

namespace headless = platform::headless;

// Each row gives a stored size, a style key, and the height and weight the rule must produce. From
// the rows: 0x02 takes 6/8 of the size and 0x04 takes 5/4, both rounded toward zero (size 10 gives
// 7 and 12). When both bits are set, 0x04 wins. 0x08 raises the weight to 700, and 0x10 changes
// nothing. Heights beyond the int32 range are held at its ends: INT32_MAX with 0x04 stays
// INT32_MAX, and INT32_MIN with 0x04 stays INT32_MIN.
TEST(StyleFontRuleTest, HeightAndWeightPerKey) {
  const struct {
    std::int32_t size;
    std::uint8_t key;
    std::int32_t height;
    std::int32_t weight;
  } cases[] = {
      {16, 0x01, 16, 400},
      {16, 0x02, 12, 400},
      {16, 0x04, 20, 400},
      {16, 0x06, 20, 400},  // larger wins over smaller
      {16, 0x08, 16, 700},
      {16, 0x1C, 20, 700},
      {16, 0x11, 16, 400},
      {10, 0x02, 7, 400},   // 60 / 8, toward zero
      {10, 0x04, 12, 400},  // 50 / 4
      {0, 0x01, 0, 400},
      {0, 0x02, 14, 400},
      {0, 0x04, 20, 400},
      // Any stored size scales without overflow; 5/4 of the largest holds
      // at the largest height.
      {INT32_MAX, 0x01, INT32_MAX, 400},
      {INT32_MAX, 0x02, 1610612735, 400},
      {INT32_MAX, 0x04, INT32_MAX, 400},
      {INT32_MIN, 0x02, -1610612736, 400},
      {INT32_MIN, 0x04, INT32_MIN, 400},
      {-16, 0x04, -20, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "size " << c.size << " key " << int(c.key));
    // Each row gets a fresh FontSettings, so only the size differs from the defaults.
    FontSettings fonts;
    fonts.size = c.size;
    const platform::FontDescription description = StyleFontDescription(fonts, c.key);
    EXPECT_EQ(description.height, c.height);
    EXPECT_EQ(description.weight, c.weight);
    // No key in the table turns on underlining.
    EXPECT_FALSE(description.underline);
  }
}

TEST(StyleFontRuleTest, TakesTheFaceName) {
  FontSettings fonts;
  std::u16string face = u"Frank Ruehl";
  std::copy(face.begin(), face.end(), fonts.faceName);
  // The u16string is built from faceName up to its first zero unit.
  EXPECT_EQ(std::u16string(StyleFontDescription(fonts, 1).faceName), face);
}

class StyleFontTest : public ViewTest {
 protected:
  // Counts entries by following next from the head of view_->fontCache; an empty cache gives 0.
  int CacheSize() const {
    int size = 0;
    for (const StyleFont* entry = view_->fontCache; entry != nullptr; entry = entry->next) {
      ++size;
    }
    return size;
  }
};

// SelectStyleFont returns the font that was selected before the call. The first call gives the
// surface's own font, and the second gives the key 0x01 font. The third gives that same object
// again, which shows that 0x21 reused the 0x01 entry instead of making another.
TEST_F(StyleFontTest, OneCachedFontPerKeyReturnsThePreviousFont) {
  MakeView({0, 0, 200, 200});
  platform::Font* original = SelectStyleFont(view_, 0x01);
  platform::Font* keyOne = SelectStyleFont(view_, 0x21);  // same key, other bits
  EXPECT_NE(keyOne, original);
  EXPECT_EQ(SelectStyleFont(view_, 0x02), keyOne);
  EXPECT_EQ(CacheSize(), 2);
  EXPECT_EQ(view_->fontCache->key, 0x02);  // newest first
  // Puts the surface's own font back.
  platform::SelectFont(surface_, original);
  // A null view gives a null font.
  EXPECT_EQ(SelectStyleFont(nullptr, 1), nullptr);
}

// Bit 0x100 asks for a text colour: blue when the key holds both 0x04 and 0x08, black otherwise.
// Without that bit, the colour is left as it was.
TEST_F(StyleFontTest, ColourBitSetsBlueOnlyForLargerBold) {
  MakeView({0, 0, 200, 200});
  const struct {
    std::uint32_t arg;
    platform::Colour colour;
  } cases[] = {
      {0x10C, platform::kColourBlue},  {0x11C, platform::kColourBlue},
      {0x104, platform::kColourBlack}, {0x108, platform::kColourBlack},
      {0x101, platform::kColourBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    // The colour is set to red first, so each row shows the colour the call itself set.
    platform::SetTextColour(surface_, platform::kColourRed);
    SelectStyleFont(view_, c.arg);
    EXPECT_EQ(platform::GetTextColour(surface_), c.colour);
  }
  platform::SetTextColour(surface_, platform::kColourRed);
  SelectStyleFont(view_, 0x0C);
  EXPECT_EQ(platform::GetTextColour(surface_), platform::kColourRed);
}

TEST_F(StyleFontTest, ReleasedFontsAreMadeAgainInTheirEntries) {
  MakeView({0, 0, 200, 200});
  ASSERT_EQ(Layout({{0x01, 0, "ab"}, {0x14, 0, "cd"}}), kViewDone);
  ASSERT_EQ(CacheSize(), 2);
  // Null settings release each cached font but keep its entry.
  EXPECT_EQ(SetTextViewFonts(view_, nullptr), kViewDone);
  for (const StyleFont* entry = view_->fontCache; entry != nullptr; entry = entry->next) {
    EXPECT_EQ(entry->font, nullptr);
  }
  // Painting makes the fonts again in the two existing entries rather than adding new ones. The
  // last run drawn, key 0x14, comes out at the larger height.
  ASSERT_EQ(PaintTextView(view_, true), kViewDone);
  EXPECT_EQ(CacheSize(), 2);
  EXPECT_EQ(Calls(headless::DrawKind::kTextInBox).back().fontHeight, 20);
}

TEST_F(StyleFontTest, NewFontsLayOutAgainAndPaint) {
  MakeView({0, 0, 200, 200});
  // A null view gives kViewMissing.
  EXPECT_EQ(SetTextViewFonts(nullptr, nullptr), kViewMissing);
  FontSettings larger;
  larger.size = 24;
  EXPECT_EQ(SetTextViewFonts(view_, &larger), kViewUnmoved);  // no text yet
  ASSERT_EQ(Layout({{0x01, 0, "ab"}, {0x02, 0, "cd"}}), kViewDone);
  // Only the calls made by the font change are looked at.
  ClearCalls();
  larger.size = 32;
  EXPECT_EQ(SetTextViewFonts(view_, &larger), kViewDone);
  EXPECT_EQ(view_->fonts.size, 32);
  const std::vector<ViewLine> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Key 0x01 takes the new size itself, and key 0x02 takes six eighths of it.
  EXPECT_EQ(lines[0].height, 32);
  EXPECT_EQ(lines[1].height, 24);  // 32 x 6/8
  ASSERT_FALSE(Calls().empty());
  // The view is cleared with a fill before its text is drawn again.
  EXPECT_EQ(Calls().front().kind, headless::DrawKind::kFill);
  EXPECT_EQ(Calls().back().fontHeight, 24);
}

TEST_F(StyleFontTest, CreateNeedsASurfaceAndMemory) {
  FontSettings fonts;
  const platform::Rect rect{5, 6, 105, 206};
  // A null surface gives no view.
  EXPECT_EQ(CreateTextView(nullptr, &rect, fonts, 100), nullptr);
  headless::FailHeapAfter(0);
  // With the heap failing from the first allocation, creation gives null.
  EXPECT_EQ(CreateTextView(surface_, &rect, fonts, 100), nullptr);
  // Without memory for the table the view goes on; the first layout makes one.
  headless::FailHeapAfter(1);
  // One allocation succeeds and the next fails, so lineCapacity stays 0.
  view_ = CreateTextView(surface_, &rect, fonts, 100);
  headless::ResetHeapFaults();
  ASSERT_NE(view_, nullptr);
  EXPECT_EQ(view_->lineCapacity, 0);
  // The rect {5, 6, 105, 206} gives origin (5, 6), width 105 − 5 = 100 and height 206 − 6 = 200.
  EXPECT_EQ(view_->x, 5);
  EXPECT_EQ(view_->y, 6);
  EXPECT_EQ(view_->width, 100);
  EXPECT_EQ(view_->height, 200);
  EXPECT_EQ(Layout({{0x01, 0, "ab"}}), kViewDone);
  EXPECT_EQ(view_->lineCapacity, kLineTableStep);
}

TEST_F(StyleFontTest, ResizeLaysOutAgain) {
  MakeView({0, 0, 80, 200});
  // A null view gives kViewMissing, and a view with nothing laid out yet gives kViewNoStream.
  EXPECT_EQ(ResizeTextView(nullptr, 10, 10), kViewMissing);
  EXPECT_EQ(ResizeTextView(view_, 80, 200), kViewNoStream);
  ASSERT_EQ(Layout({{0x01, 0, "abcdefgh"}}), kViewDone);
  ASSERT_EQ(view_->lineCount, 1);
  // A zero width, a zero height or a negative width is refused, and the width stays 80.
  for (auto [width, height] : {std::pair{0, 100}, std::pair{40, 0}, std::pair{-1, 100}}) {
    EXPECT_EQ(ResizeTextView(view_, width, height), kViewBadSize);
  }
  EXPECT_EQ(view_->width, 80);
  view_->highlightStart = 2;
  view_->highlightEnd = 3;
  // At width 40 the eight letters no longer fit on one line and break into two, and the highlight
  // is cleared.
  EXPECT_EQ(ResizeTextView(view_, 40, 100), kViewDone);
  EXPECT_EQ(view_->lineCount, 2);
  EXPECT_EQ(view_->highlightEnd, 0);
}

TEST_F(StyleFontTest, DestroyReleasesEverything) {
  // Run before the count is taken, so that allocations it makes are part of the baseline.
  WarmConversionBuffer();
  const long before = headless::LiveHeapBlocks();
  MakeView({0, 0, 200, 200});
  ASSERT_EQ(Layout({{0x01, 0, "ab"}, {0x12, 0, "cd"}}), kViewDone);
  // With false, the view's text and font cache go but the view itself stays, and painting it gives
  // kViewMissing.
  DestroyTextView(view_, false);
  EXPECT_FALSE(view_->text);
  EXPECT_EQ(view_->fontCache, nullptr);
  EXPECT_EQ(PaintTextView(view_, true), kViewMissing);
  // With true, the view itself is freed, so the pointer is cleared.
  DestroyTextView(view_, true);
  view_ = nullptr;
  // Every block the view made has been freed.
  EXPECT_EQ(headless::LiveHeapBlocks(), before);
}

}  // namespace
}  // namespace velmora::view
