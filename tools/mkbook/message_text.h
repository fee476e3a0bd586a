// Outside text quoted in the compiler's messages, made safe for a terminal.
#pragma once

#include <string>
#include <string_view>

namespace velmora::mkbook {

// True for characters that would not show, or would disturb a terminal, when
// printed: C0 and C1 controls, line and paragraph separators, and the
// invisible format marks.
bool IsInvisible(char32_t c);

// "0xFF": a byte named by its value.
std::string NameByte(unsigned char b);

// "U+05D0": a character named by its code point.
std::string NameCodePoint(char32_t c);

// `text` as a message may quote it: visible characters as they are, every
// invisible one as "<U+XXXX>" and every byte that is not UTF-8 as "<0xXX>".
// Only the first kMaxQuotedCharacters characters are shown, then "...".
std::string QuoteForMessage(std::string_view text);
inline constexpr int kMaxQuotedCharacters = 40;

}  // namespace velmora::mkbook
