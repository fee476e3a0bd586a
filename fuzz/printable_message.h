// For the book compiler's targets: a message for the terminal must be UTF-8
// with no control or invisible character in it, whatever the input held.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "fuzz_input.h"
#include "platform/text_encoding.h"
#include "tools/mkbook/message_text.h"

namespace velmora::fuzz {

inline void CheckPrintable(std::string_view message) {
  for (std::size_t pos = 0; pos < message.size();) {
    const std::optional<char32_t> c = platform::DecodeUtf8(message, &pos);
    Check(c && !mkbook::IsInvisible(*c));
  }
}

}  // namespace velmora::fuzz
