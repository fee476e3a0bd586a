// search PATTERN: every hit of the book, in the order repeated Search Again
// visits them, through the reader's own engine.
#include <cstdio>
#include <optional>
#include <string>

#include "book/book_format.h"
#include "commands.h"
#include "logical_text.h"
#include "resources/article_count.h"
#include "search/found_hits.h"
#include "search/hit_context.h"
#include "search/hit_walk.h"
#include "search/keyboard.h"
#include "search/search_engine.h"
#include "state/app_state.h"
#include "view/heading_box.h"

namespace velmora::cli {
namespace {

// Upper bound for --limit; 1000000000 fits a 32-bit long, so the hit counter can reach it without
// overflow.
constexpr long kMaxLimit = 1000000000;

// The parsed command line; pattern is a view into argv, and from is a 1-based article number.
struct SearchOptions {
  std::string_view pattern;
  long from = 1;
  bool countOnly = false;
  bool countBySection = false;
  long limit = 0;  // 0: no limit
};

// The code points of UTF-8 `text` in the Basic Multilingual Plane; nothing
// for malformed text or a code point beyond it.
std::optional<std::u16string> DecodeUtf8(std::string_view text) {
  std::u16string units;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t point = 0;
    if (lead < 0x80) {
      point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      point = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      point = lead & 0x0F;
    } else {
      return std::nullopt;
    }
    // A sequence cut off by the end of the text fails. Example: "\xD7" alone gives i + 1 >= size,
    // which is 1.
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: D7 90 gives (0x17 << 6) | 0x10 = 0x5D0.
      point = (point << 6) | (next & 0x3F);
    }
    const char32_t smallest = extra == 0 ? 0 : (extra == 1 ? 0x80 : 0x800);
    // Overlong forms such as C0 80 and surrogate code points are rejected, so each pushed unit is
    // a whole BMP character.
    if (point < smallest || (point >= 0xD800 && point <= 0xDFFF)) return std::nullopt;
    units.push_back(static_cast<char16_t>(point));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return units;
}

// Accepts the Unicode letters from kUnicodeAlef across as many codes as the stored letter range,
// plus space and the two wildcard units.
bool IsPatternUnit(char16_t unit) {
  const char16_t alef = book::kUnicodeAlef;
  return (unit >= alef && unit <= alef + (book::kLetterCodeLast - book::kLetterCodeFirst)) ||
         unit == u' ' || unit == search::kAnyByte || unit == search::kAnyRun;
}

// The SearchPattern that typing `typed` (reading order) key by key leaves:
// each character goes in to the left of the one before, and OK takes the
// box as it stands. Empty after printing why when the text is no pattern.
std::u16string BoxTextOf(std::string_view typed, std::string* problem) {
  std::optional<std::u16string> units = DecodeUtf8(typed);
  if (!units) {
    *problem = "the pattern is not UTF-8 text";
    return {};
  }
  std::u16string box;
  for (char16_t unit : *units) {
    const char16_t typedUnit = search::TypedUnit(unit);
    if (typedUnit == 0) continue;  // marks type nothing
    // The original unit is checked, not the typed one; units that TypedUnit maps to 0 have already
    // been skipped.
    if (!IsPatternUnit(unit)) {
      *problem = "the pattern holds only Hebrew letters, spaces, '?' and '*'";
      return {};
    }
    // Inserting at the front mimics typing into the right-to-left box: typed units x then y leave
    // the box as y x.
    box.insert(box.begin(), typedUnit);
  }
  // Checked after marks are dropped, so only units that reach the box count toward
  // kSearchTextLimit.
  if (box.size() > static_cast<std::size_t>(search::kSearchTextLimit)) {
    *problem =
        "the pattern is longer than " + std::to_string(search::kSearchTextLimit) + " characters";
    return {};
  }
  // Each path that returns an empty box sets problem, because the caller treats empty as failure.
  if (box.empty()) *problem = "the pattern is empty";
  return box;
}

// Options may come before or after the pattern; the first argument not starting with "--" is the
// pattern, and a second one is an error. A repeated option overrides the earlier one.
bool ParseOptions(Args args, SearchOptions* options, std::string* problem) {
  bool havePattern = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--count") {
      options->countOnly = true;
    } else if (arg == "--count-by-section") {
      options->countBySection = true;
    } else if (arg == "--from" || arg == "--limit") {
      if (i + 1 == args.size()) {
        *problem = std::string(arg) + " needs a number";
        return false;
      }
      const bool from = arg == "--from";
      // Consumes the following argument; --from is bounded by ArticleCount, --limit by kMaxLimit,
      // both from 1.
      if (!ParseNumber(args[++i], 1, from ? ArticleCount : kMaxLimit,
                       from ? &options->from : &options->limit)) {
        *problem = from ? "--from takes an article number 1 to " + std::to_string(ArticleCount)
                        : std::string("--limit takes a positive number");
        return false;
      }
    } else if (!havePattern && !arg.starts_with("--")) {
      options->pattern = arg;
      havePattern = true;
    } else {
      *problem = "unexpected argument '" + std::string(arg) + "'";
      return false;
    }
  }
  if (!havePattern) {
    *problem = "search takes a pattern";
    return false;
  }
  // from is compared with its default, so "--from 1" still passes with --count-by-section.
  if (options->countBySection &&
      (options->countOnly || options->limit != 0 || options->from != 1)) {
    *problem = "--count-by-section counts the whole book and takes no other option";
    return false;
  }
  return true;
}

// The hit widened by a few words each way, in reading order, the hit in
// brackets.
std::string HitInContext(std::span<const std::uint8_t> stream, std::uint16_t offset,
                         std::uint16_t length) {
  // The hit's bytes run from low to high inclusive, widened to first..end by kContextWords words
  // each way.
  const search::HitContext context =
      search::ContextOfHit(stream, offset, length, search::kContextWords);
  const bool displayOrder = (context.style & book::StyleReversed) != 0;
  auto part = [&](std::size_t from, std::size_t to) {
    return LogicalText(stream.data() + from, static_cast<std::uint16_t>(to - from), displayOrder);
  };
  // In display order the text read first stands at the high end.
  const std::string lowPart = part(context.first, context.low);
  const std::string highPart = part(context.high + 1u, context.end);
  const std::string hit = part(context.low, context.high + 1u);
  // In reversed stored text the words read first sit at the high end, so the parts are swapped to
  // print in reading order.
  return displayOrder ? highPart + "[" + hit + "]" + lowPart : lowPart + "[" + hit + "]" + highPart;
}

// The title and the article heading, whichever FindHeadings found, joined by one space, each in
// reading order by its own style.
std::string HeadingsOf(std::span<const std::uint8_t> stream) {
  view::HeadingRef title;
  view::HeadingRef heading;
  view::FindHeadings(stream, &title, &heading);
  struct Found {
    const view::HeadingRef* ref;
    std::uint8_t style;
  };
  std::string text;
  for (const Found& found :
       {Found{&title, book::TitleHeadingStyle}, Found{&heading, book::ArticleHeadingStyle}}) {
    if (found.ref->text == nullptr) continue;
    if (!text.empty()) text += ' ';
    text += LogicalText(found.ref->text, static_cast<std::uint16_t>(found.ref->count),
                        (found.style & book::StyleReversed) != 0);
  }
  return text;
}

void PrintHit(int article, std::span<const std::uint8_t> stream, std::uint16_t offset,
              std::uint16_t length) {
  // Tab-separated columns: article, byte offset and length in the stored stream, then the headings
  // and the bracketed context.
  std::printf("%d %u %u\t%s\t%s\n", article, offset, length, HeadingsOf(stream).c_str(),
              HitInContext(stream, offset, length).c_str());
}

// Each section's name and its count of hits, as the Find All list heads its
// runs of hits.
int CountBySection(std::span<const std::uint8_t> pattern) {
  search::FoundHits found;
  // A false return is reported as lack of memory and fails the command.
  if (!search::FindAllHits(&found, pattern)) {
    std::fprintf(stderr, "velmora-cli: out of memory\n");
    return kExitFailed;
  }
  for (std::uint32_t i = 0; i < found.sectionCount; ++i) {
    const search::HitSection& section = found.sections[i];
    const std::span<const std::uint8_t> name = search::EntryText(found, section.heading);
    // Section names are always converted as display-order text.
    std::printf("%s\t%u\n",
                LogicalText(name.data(), static_cast<std::uint16_t>(name.size()), true).c_str(),
                section.hitCount);
  }
  // As in the line-by-line search, finding nothing gives status 1.
  return found.hitCount == 0 ? kExitFailed : kExitOk;
}

}  // namespace

int SearchCommand(Args args) {
  SearchOptions options;
  std::string problem;
  if (!ParseOptions(args, &options, &problem)) return UsageError(problem);
  // Letters are typed as the Unicode font shows them.
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  const std::u16string box = BoxTextOf(options.pattern, &problem);
  if (box.empty()) return UsageError(problem);
  // The box text is converted to the pattern, then read back as the bytes that both search paths
  // use.
  search::PatternFromText(box);
  const std::span<const std::uint8_t> pattern = search::StoredPattern();
  if (options.countBySection) return CountBySection(pattern);

  long hits = 0;
  // The callback returns whether to go on: with --limit 3 it returns true after hits 1 and 2 and
  // false after the third, so exactly three print. from fits the cast because it is at most
  // ArticleCount.
  search::ForEachHitInBook(pattern, static_cast<std::uint16_t>(options.from),
                           [&](std::uint16_t article, std::span<const std::uint8_t> stream,
                               std::uint16_t offset, std::uint16_t length) {
                             ++hits;
                             if (!options.countOnly) PrintHit(article, stream, offset, length);
                             return options.limit == 0 || hits < options.limit;
                           });

  // No hit prints nothing, --count included.
  if (hits == 0) return kExitFailed;
  if (options.countOnly) std::printf("%ld\n", hits);
  return kExitOk;
}

}  // namespace velmora::cli
