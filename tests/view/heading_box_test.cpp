// The HeadingBox: which headings a stream has, and the box's frame, fill and
// text to the pixel. The box font (key 2 at size 16) is 12 pixels high with
// 6-pixel characters.
#include <gtest/gtest.h>

#include "view/heading_box.h"
#include "view_fixture.h"

namespace velmora::view {
namespace {

using platform::headless::DrawCall;
using platform::headless::DrawKind;

// A title counts only as the first item. An article heading counts only as the first item or right
// after a leading title. A subheading style never counts as a heading.
TEST(FindHeadingsTest, TitleOnlyFirstAndArticleHeadingFirstOrAfterIt) {
  const struct {
    const char* name;
    Items items;
    std::int32_t firstCount;   // -1: not found
    std::int32_t secondCount;  // -1: not found
  } cases[] = {
      {"ArticleHeading", {{0xD1, 0, "abc"}, {0xB1, 0, "x"}}, -1, 3},
      {"TitleAndArticleHeading", {{0xDC, 0, "ab"}, {0xD1, 0, "cde"}}, 2, 3},
      {"TitleAlone", {{0xDC, 0, "ab"}, {0xB1, 0, "x"}}, 2, -1},
      {"ArticleHeadingNotFirst", {{0xB1, 0, "x"}, {0xD1, 0, "y"}}, -1, -1},
      {"TitleNotFirst", {{0xD1, 0, "x"}, {0xDC, 0, "y"}}, -1, 1},
      {"SubheadingIsNoHeading", {{0xD2, 0, "x"}}, -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> stream = test::MakeParagraphStream(c.items);
    // Both refs start with 7s and a non-null pointer, so the checks show that FindHeadings
    // overwrites them: a null text means not found, and the width is reset to 0.
    HeadingRef first{7, 7, stream.data()};
    HeadingRef second{7, 7, stream.data()};
    FindHeadings(stream, &first, &second);
    // count is the heading's length in bytes, so "abc" gives 3.
    EXPECT_EQ(first.text == nullptr ? -1 : first.count, c.firstCount);
    EXPECT_EQ(second.text == nullptr ? -1 : second.count, c.secondCount);
    EXPECT_EQ(first.width, 0);
    EXPECT_EQ(second.width, 0);
    if (c.firstCount >= 0) {
      // text points into the stream at the item's own text; it is not a copy.
      EXPECT_EQ(first.text, stream.data() + TextOffsetOf(c.items, 0));
    }
  }
}

class HeadingBoxTest : public ViewTest {
 protected:
  // Each side is compared on its own, so a failure names the edge that is off.
  void ExpectRect(const platform::Rect& box, const platform::Rect& expected) {
    EXPECT_EQ(box.left, expected.left);
    EXPECT_EQ(box.top, expected.top);
    EXPECT_EQ(box.right, expected.right);
    EXPECT_EQ(box.bottom, expected.bottom);
  }
};

TEST_F(HeadingBoxTest, FrameShrinksTheRectangleByItsThickness) {
  platform::Rect rect{0, 0, 10, 10};
  // A frame of thickness 2 draws two one-pixel outlines, each one pixel inside the last, and
  // leaves rect shrunk to what lies inside them.
  DrawFrame(surface_, &rect, platform::kColourRed, 2);
  ExpectRect(rect, {2, 2, 8, 8});
  const std::vector<DrawCall> outlines = Calls(DrawKind::kRectangle);
  ASSERT_EQ(outlines.size(), 2u);
  ExpectRect(outlines[0].box, {0, 0, 10, 10});
  ExpectRect(outlines[1].box, {1, 1, 9, 9});
  EXPECT_EQ(outlines[1].penColour, platform::kColourRed);
}

struct BoxText {
  std::string text;
  platform::Rect box;
};

TEST_F(HeadingBoxTest, BoxGeometry) {
  const struct {
    const char* name;
    std::int32_t viewWidth;
    Items items;
    platform::Rect outer;  // the box before its frame
    std::vector<BoxText> texts;
  } cases[] = {
      // 36 pixels of heading + 2 rows + 8 = 68, centred in 240.
      {"OneRow",
       240,
       {{0xD1, 0, "abcdef"}, {0xB1, 0, "x"}},
       {86, 276, 154, 298},
       {{"abcdef", {102, 281, 138, 293}}}},
      {"TwoRows",
       240,
       {{0xDC, 0, "ab"}, {0xD1, 0, "abcdef"}},
       {86, 264, 154, 298},
       {{"ab", {114, 269, 126, 281}}, {"abcdef", {102, 281, 138, 293}}}},
      // 15 characters are cut to the 10 that fit in 60 pixels; the box is as
      // wide as the view and the heading starts left of its inside.
      {"HeadingWiderThanTheView",
       60,
       {{0xD1, 0, "abcdefghijklmno"}},
       {0, 276, 60, 298},
       {{"abcdefghij", {0, 281, 60, 293}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The box bottom sits at 298 in a 300-pixel view. Its height is 12 per row plus 10: 22 for one
    // row (top 276) and 34 for two (top 264).
    MakeView({0, 0, c.viewWidth, 300});
    ASSERT_EQ(Layout(c.items), kViewDone);
    ClearCalls();
    ShowHeadingBox(view_);

    // Five one-pixel outlines step inward: two red, one white, two blue. The yellow fill and the
    // text rows start 5 pixels inside the outer edge, so one row of text spans 281 to 293.
    const platform::Colour bands[] = {platform::kColourRed, platform::kColourRed,
                                      platform::kColourWhite, platform::kColourBlue,
                                      platform::kColourBlue};
    const std::vector<DrawCall> outlines = Calls(DrawKind::kRectangle);
    ASSERT_EQ(outlines.size(), std::size(bands));
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(outlines.size()); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(outlines[i].penColour, bands[i]);
      ExpectRect(outlines[i].box,
                 {c.outer.left + i, c.outer.top + i, c.outer.right - i, c.outer.bottom - i});
    }
    const std::vector<DrawCall> fills = Calls(DrawKind::kFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].brushColour, platform::kColourYellow);
    ExpectRect(fills[0].box,
               {c.outer.left + 5, c.outer.top + 5, c.outer.right - 5, c.outer.bottom - 5});

    const std::vector<DrawCall> texts = Calls(DrawKind::kTextInBox);
    ASSERT_EQ(texts.size(), c.texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(c.texts[i].text);
      EXPECT_EQ(DrawnText(texts[i]), c.texts[i].text);
      // In TwoRows the 12-pixel title "ab" is centred on x = 120, which gives 114 to 126.
      ExpectRect(texts[i].box, c.texts[i].box);
      EXPECT_EQ(texts[i].textColour, platform::kColourRed);
      EXPECT_EQ(texts[i].backgroundColour, platform::kColourYellow);
      EXPECT_EQ(texts[i].fontHeight, 12);
    }
  }
}

// Rows of the largest font: the box is the view's width and reaches as far
// up as a rectangle can.
TEST_F(HeadingBoxTest, BoxOfTheLargestFontStaysInItsCoordinates) {
  // With the largest font, the box's top is held at INT32_MIN instead of wrapping past it.
  MakeView({0, 0, 240, 300}, INT32_MAX);
  ASSERT_EQ(Layout({{0xDC, 0, "ab"}, {0xD1, 0, "abcdef"}}), kViewDone);
  ClearCalls();
  ShowHeadingBox(view_);
  const std::vector<DrawCall> outlines = Calls(DrawKind::kRectangle);
  ASSERT_FALSE(outlines.empty());
  ExpectRect(outlines[0].box, {0, INT32_MIN, 240, 298});
}

TEST_F(HeadingBoxTest, NoHeadingNoBox) {
  MakeView({0, 0, 240, 300});
  ASSERT_EQ(Layout({{0xB1, 0, "abc"}, {0xD1, 0, "def"}}), kViewDone);
  ClearCalls();
  ShowHeadingBox(view_);
  EXPECT_TRUE(Calls().empty());
  // A null view must be accepted without drawing or crashing.
  ShowHeadingBox(nullptr);
}

}  // namespace
}  // namespace velmora::view
