// Every hit of one article in the order repeated searches report them, and
// the context a list of hits shows around each.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/hit_context.h"
#include "search/hit_walk.h"
#include "search/search_engine.h"
#include "tests/support/test_book.h"

namespace velmora::search {
namespace {

using test::ItemSpec;
using Hits = std::vector<std::pair<std::uint16_t, std::uint16_t>>;  // offset, length

std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// What Search Again meets in one article: FindInArticle from offset 0, then
// again from each hit's offset less its length.
Hits RepeatedSearches(std::span<const std::uint8_t> stream, std::string_view pattern) {
  Hits hits;
  std::uint16_t start = 0;
  std::uint16_t length = 0;
  while (const std::uint16_t hit = FindInArticle(stream, start, Bytes(pattern), &length)) {
    hits.emplace_back(hit, length);
    start = static_cast<std::uint16_t>(hit - length);
  }
  return hits;
}

TEST(HitWalk, MeetsEveryHitOfAnArticleAsRepeatedSearchesDo) {
  const std::vector<ItemSpec> items = {
      {0xD1, 0, "hdab"},         {0x01, 0, "ab ab xab"}, {0x07, 0, ""},
      {0x01, 0, "aab b ba ab"},  {0x01, 0, "a"},         {0x01, 0, "bbbb"},
      {0x01, 0, "ab a*b a?b b"},
  };
  const std::vector<std::uint8_t> stream = test::MakeParagraphStream(items);
  // Single letters, overlapping pairs, '*' and '?', the first text byte.
  for (std::string_view pattern : {"a", "b", "ab", "bb", "a*b", "a?b", "b*a", "hd", "zz"}) {
    SCOPED_TRACE(pattern);
    Hits walked;
    ASSERT_TRUE(ForEachHitInArticle(stream, Bytes(pattern), [&](std::uint16_t o, std::uint16_t l) {
      walked.emplace_back(o, l);
      return true;
    }));
    EXPECT_EQ(walked, RepeatedSearches(stream, pattern));
  }
}

TEST(HitWalk, StopsWhenTheVisitSaysSo) {
  const std::vector<ItemSpec> items = {{0x01, 0, "a a a"}, {0x01, 0, "a"}};
  const std::vector<std::uint8_t> stream = test::MakeParagraphStream(items);
  int visits = 0;
  ForEachHitInArticle(stream, Bytes("a"),
                      [&](std::uint16_t, std::uint16_t) { return ++visits < 2; });
  EXPECT_EQ(visits, 2);
}

// The context as text: after the hit, the hit, before it (stored order).
std::string Shown(std::span<const std::uint8_t> stream, const HitContext& context) {
  auto part = [&](std::uint16_t from, std::uint16_t to) {
    return std::string(stream.begin() + from, stream.begin() + to);
  };
  return part(context.first, context.low) + "[" + part(context.low, context.high + 1) + "]" +
         part(context.high + 1, context.end);
}

TEST(HitContext, TakesThreeWordsEachSideWithinTheParagraph) {
  struct Case {
    std::string text;
    std::size_t hitAt;  // index of the hit's lowest byte in the text
    std::size_t hitLength;
    std::string shown;
  };
  const Case cases[] = {
      // The last text byte: read first, at the Paragraph's start.
      {"aa bb cc dd ee qq", 15, 2, "cc dd ee [qq]"},
      // The first text byte: read last, at the Paragraph's end.
      {"qq aa bb cc dd ee", 0, 2, "[qq] aa bb cc"},
      {"aa bb cc dd qq ee ff gg hh", 12, 2, "bb cc dd [qq] ee ff gg"},
      {"qq", 0, 2, "[qq]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<ItemSpec> items = {{0x01, 0, "xx yy"}, {0x01, 0, c.text}, {0x01, 0, "zz"}};
    const std::vector<std::uint8_t> stream = test::MakeParagraphStream(items);
    // The second item's text starts after the first item and its own header.
    const std::size_t textAt = 2 + 5 + 1 + 2;
    const auto offset = static_cast<std::uint16_t>(textAt + c.hitAt + c.hitLength - 1);
    const HitContext context =
        ContextOfHit(stream, offset, static_cast<std::uint16_t>(c.hitLength), kContextWords);
    EXPECT_EQ(Shown(stream, context), c.shown);
    EXPECT_EQ(context.style, 0x01);
  }
}

}  // namespace
}  // namespace velmora::search
