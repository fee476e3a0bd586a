/*
 * Builds "file:line:column: message" texts and converts one line of source text into letter codes.
 * Conversion refuses bad UTF-8, characters without a letter code, and leading or trailing spaces,
 * and folds each run of spaces into one.
 */
#include "tools/mkbook/source_text.h"

#include <cstdint>
#include <utility>

#include "platform/text_encoding.h"
#include "tools/mkbook/message_text.h"

namespace velmora::mkbook {
namespace {

// "U+05D0 'א'", or just "U+0009" for a character that does not show.
std::string NameCharacter(char32_t c, std::string_view encoded) {
  std::string name = NameCodePoint(c);
  if (!IsInvisible(c)) {
    name += " '";
    name += encoded;
    name += "'";
  }
  return name;
}

}  // namespace

std::string SourceMessage(const SourcePlace& place, std::string_view message) {
  std::string text(place.file);
  text += ':' + std::to_string(place.line) + ':' + std::to_string(place.column) + ": ";
  text += message;
  return text;
}

Result<LetterText> ConvertSourceText(std::string_view text, const SourcePlace& start) {
  SourcePlace place = start;
  if (text.empty()) return Failure<LetterText>(SourceMessage(place, "empty text"));
  LetterText letters;
  SourcePlace lastSpaceRun = place;  // where the latest run of spaces began
  // The column advances once per character, not per byte, including spaces dropped by continue.
  for (std::size_t pos = 0; pos < text.size(); ++place.column) {
    const std::size_t begin = pos;
    const std::optional<char32_t> c = platform::DecodeUtf8(text, &pos);
    if (!c) {
      return Failure<LetterText>(SourceMessage(
          place, "invalid UTF-8 byte " + NameByte(static_cast<unsigned char>(text[begin]))));
    }
    const std::optional<std::uint8_t> code = LetterCodeFor(*c);
    if (!code) {
      return Failure<LetterText>(
          SourceMessage(place, "character " + NameCharacter(*c, text.substr(begin, pos - begin)) +
                                   " is not allowed in book text"));
    }
    if (*code == ' ') {
      if (letters.empty()) {
        return Failure<LetterText>(SourceMessage(place, "text begins with a space"));
      }
      // A second space in a run is dropped: "a  b" yields a, space, b.
      if (letters.back() == ' ') continue;
      lastSpaceRun = place;
    }
    letters.push_back(*code);
  }
  // letters is never empty here: the text is non-empty and its first character either fails or is
  // pushed. For "ab  " starting at column 1, the error points at column 3, the first trailing
  // space.
  if (letters.back() == ' ') {
    return Failure<LetterText>(SourceMessage(lastSpaceRun, "text ends with a space"));
  }
  return {std::move(letters), {}};
}

}  // namespace velmora::mkbook
