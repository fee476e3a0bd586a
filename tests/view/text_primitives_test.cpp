// The text primitives shared by the article view, the index list and the
// HeadingBox: fitting in stored order, drawing in display order, colours
// restored, fills.
#include <gtest/gtest.h>

#include "book/book_format.h"
#include "book/letters.h"
#include "state/app_state.h"
#include "view_fixture.h"

namespace velmora::view {
namespace {

namespace headless = platform::headless;
using headless::DrawCall;
using headless::DrawKind;

// Views a C string as the unsigned bytes the primitives take.
const std::uint8_t* Bytes(const char* text) { return reinterpret_cast<const std::uint8_t*>(text); }

class TextPrimitivesTest : public ViewTest {};

// In these rows each byte measures 8 pixels. The count is cut by the width (20 holds two bytes, 16
// pixels) and by a NUL in the text ("ab" with count 5 fits 2).
TEST_F(TextPrimitivesTest, MeasureFitCountsTheLeadingBytesThatFit) {
  const struct {
    const char* text;
    std::int32_t maxWidth;
    std::int32_t count;
    std::int32_t fitCount;
    std::int32_t fitWidth;
  } cases[] = {
      {"abcdef", 100, 6, 6, 48}, {"abcdef", 20, 6, 2, 16}, {"abcdef", 0, 6, 0, 0},
      {"abcdef", 100, 3, 3, 24}, {"ab", 100, 5, 2, 16},  // stops at the NUL
      {"abcdef", 100, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " in " << c.maxWidth << " of " << c.count);
    const RunFit fit = MeasureFit(surface_, Bytes(c.text), c.maxWidth, c.count);
    EXPECT_EQ(fit.count, c.fitCount);
    EXPECT_EQ(fit.width, c.fitWidth);
  }
}

// Measuring converts the bytes in stored order, 'a' to U+05D0 and 'b' to U+05D1, whether or not
// ReverseOption is set. It must also leave appFlags as it found them. Both primitives are checked
// with the option on and off.
TEST_F(TextPrimitivesTest, MeasuresInStoredOrderAndRestoresTheReverseOption) {
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  for (AppFlags flags : {ReverseOption | 0x40u, 0x40u}) {
    SCOPED_TRACE(flags);
    appState.appFlags = flags;
    MeasureFit(surface_, Bytes("ab"), 100, 2);
    // Points into the shared conversion buffer that each measurement fills.
    const char16_t* converted = book::TheConversionBuffer().buffer;
    EXPECT_EQ(converted[0], u'\u05D0');
    EXPECT_EQ(converted[1], u'\u05D1');
    MeasureRunExtent(surface_, Bytes("ab"), 2);
    EXPECT_EQ(converted[0], u'\u05D0');
    EXPECT_EQ(appState.appFlags, flags);
  }
}

TEST_F(TextPrimitivesTest, DrawRunShowsTheDisplayOrderInItsBox) {
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  appState.appFlags = ReverseOption;
  // Count 3 leaves out the 'c'. The box is x 4, y 5, width 24, height 16.
  DrawRun(surface_, Bytes("ab(c"), 3, 4, 5, 24, 16);
  const std::vector<DrawCall> texts = Calls(DrawKind::kTextInBox);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, u")\u05D1\u05D0");  // reversed, the bracket mirrored
  // Right is 4 + 24 = 28 and bottom is 5 + 16 = 21.
  EXPECT_EQ(texts[0].box.left, 4);
  EXPECT_EQ(texts[0].box.top, 5);
  EXPECT_EQ(texts[0].box.right, 28);
  EXPECT_EQ(texts[0].box.bottom, 21);
}

// With letterBase 0, 'a' becomes unit 0. It is drawn and measured as a letter and does not end the
// run.
TEST_F(TextPrimitivesTest, LetterCodeShownAsUnitZeroKeepsItsPlace) {
  appState.fontSettings.letterBase = 0;
  DrawRun(surface_, Bytes("ab"), 2, 0, 0, 16, 16);
  // The length is given because a literal starting with a zero unit would otherwise give an empty
  // string.
  EXPECT_EQ(Calls().back().text, std::u16string(u"\u0000\u0001", 2));
  EXPECT_EQ(MeasureFit(surface_, Bytes("ab"), 100, 2).count, 2);
}

TEST_F(TextPrimitivesTest, ColouredRunLeavesTheSurfaceColoursAsTheyWere) {
  platform::SetTextColour(surface_, platform::kColourRed);
  // Blue text on yellow, for this one run only.
  DrawColouredRun(surface_, Bytes("ab"), 2, 0, 0, 16, 16, platform::kColourBlue,
                  platform::kColourYellow);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].textColour, platform::kColourBlue);
  EXPECT_EQ(Calls()[0].backgroundColour, platform::kColourYellow);
  EXPECT_EQ(platform::GetTextColour(surface_), platform::kColourRed);
  // SetBackgroundColour returns the colour it replaces, so white here shows the yellow is gone
  // again.
  EXPECT_EQ(platform::SetBackgroundColour(surface_, platform::kColourWhite),
            platform::kColourWhite);
}

TEST_F(TextPrimitivesTest, FillViewRectTakesWidthAndHeight) {
  // Width 10 and height 20 from (3, 4) give right 13 and bottom 24.
  FillViewRect(surface_, 3, 4, 10, 20, platform::StockBrush::kWhite);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].kind, DrawKind::kFill);
  EXPECT_EQ(Calls()[0].brushColour, platform::kColourWhite);
  EXPECT_EQ(Calls()[0].box.left, 3);
  EXPECT_EQ(Calls()[0].box.top, 4);
  EXPECT_EQ(Calls()[0].box.right, 13);
  EXPECT_EQ(Calls()[0].box.bottom, 24);
}

// Runs and fills of a font of any size may reach past the largest
// coordinate: their far edges are held there.
TEST_F(TextPrimitivesTest, FarEdgesBeyond32BitsAreHeld) {
  const std::uint8_t text[] = "ab";
  // 65535 + INT32_MAX passes the int32 range, so right is held at INT32_MAX. −2 + INT32_MAX fits
  // and stays.
  DrawRun(surface_, text, 2, 65535, -2, INT32_MAX, INT32_MAX);
  // 10 + INT32_MAX is held at INT32_MAX, and INT32_MIN + (−1) is held at INT32_MIN.
  FillViewRect(surface_, 10, INT32_MIN, INT32_MAX, -1, platform::StockBrush::kWhite);
  ASSERT_EQ(Calls().size(), 2u);
  EXPECT_EQ(Calls()[0].box.right, INT32_MAX);
  EXPECT_EQ(Calls()[0].box.bottom, INT32_MAX - 2);
  EXPECT_EQ(Calls()[1].box.right, INT32_MAX);
  EXPECT_EQ(Calls()[1].box.bottom, INT32_MIN);
}

TEST_F(TextPrimitivesTest, NoMemoryMeasuresAndDrawsNothing) {
  // One unit more than the conversion buffer holds, so converting needs a larger buffer.
  const std::int32_t beyond = book::TheConversionBuffer().capacity + 1;
  const std::string text(static_cast<std::size_t>(beyond), 'a');
  // With that allocation failing, measuring gives zero and drawing draws nothing.
  headless::FailHeapAfter(0);
  const RunFit fit = MeasureFit(surface_, Bytes(text.c_str()), 1000, beyond);
  DrawRun(surface_, Bytes(text.c_str()), beyond, 0, 0, 10, 10);
  headless::ResetHeapFaults();
  EXPECT_EQ(fit.count, 0);
  EXPECT_EQ(fit.width, 0);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace velmora::view
