/*
 * Turns outside text into something a terminal can print: bytes and code points get names,
 * IsInvisible picks the characters that must be named rather than shown, and QuoteForMessage puts
 * the two together.
 */
#include "tools/mkbook/message_text.h"

#include <cstdio>
#include <optional>

#include "platform/text_encoding.h"

namespace velmora::mkbook {

bool IsInvisible(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c >= 0xE0000 && c <= 0xE007F);
}

std::string NameByte(unsigned char b) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", b);
  return text;
}

std::string NameCodePoint(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string QuoteForMessage(std::string_view text) {
  std::string quoted;
  std::size_t pos = 0;
  // shown counts decoded characters and bad bytes alike, so "a\x01" takes two steps and becomes
  // "a<U+0001>"; a byte that does not decode is named and stepped over on its own.
  for (int shown = 0; pos < text.size() && shown < kMaxQuotedCharacters; ++shown) {
    const std::size_t begin = pos;
    const std::optional<char32_t> c = platform::DecodeUtf8(text, &pos);
    if (!c) {
      quoted += "<" + NameByte(static_cast<unsigned char>(text[pos++])) + ">";
    } else if (IsInvisible(*c)) {
      quoted += "<" + NameCodePoint(*c) + ">";
    } else {
      quoted += text.substr(begin, pos - begin);
    }
  }
  if (pos < text.size()) quoted += "...";
  return quoted;
}

}  // namespace velmora::mkbook
