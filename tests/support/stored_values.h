// Building and inspecting stored values in the tests of the settings store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/registry_format.h"
#include "platform/registry.h"
#include "tests/support/test_environment.h"

namespace velmora::platform {

// Equality by type and bytes, used by EXPECT_EQ and when StoredKey maps are compared; it sits in
// the platform namespace so that argument-dependent lookup finds it.
inline bool operator==(const RegistryValue& a, const RegistryValue& b) {
  return a.type == b.type && a.data == b.data;
}

// Lets gtest print a failing value as its type and its bytes in decimal.
inline void PrintTo(const RegistryValue& value, std::ostream* out) {
  *out << "type " << value.type << ", bytes";
  for (std::uint8_t b : value.data) *out << ' ' << static_cast<int>(b);
}

}  // namespace velmora::platform

namespace velmora::test {

using Bytes = std::vector<std::uint8_t>;
using StoredKey = std::map<std::string, platform::RegistryValue>;

// Little-endian, low byte first: Dword(0x10005) gives {5, 0, 1, 0}.
inline Bytes Dword(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}

// UTF-16LE units, then a terminator unless `terminated` is false.
inline Bytes Utf16(std::u16string_view text, bool terminated = true) {
  // Each unit is split into its low byte and then its high byte, so u"ab" gives {'a', 0, 'b', 0,
  // 0, 0} with the terminator.
  Bytes out;
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  if (terminated) out.insert(out.end(), {0, 0});
  return out;
}

// Copies every byte of the view, so an explicit length keeps an embedded zero, such as the
// terminator in "shlm\0".
inline Bytes Bytes8(std::string_view text) { return Bytes(text.begin(), text.end()); }

inline platform::RegistryValue DwordValue(std::uint32_t n) {
  return {platform::kRegDword, Dword(n)};
}

inline void Store(std::string_view key, std::string_view name, std::uint32_t type,
                  const Bytes& data) {
  platform::RegistryWrite(key, name, type, data);
}

// Every value of `key` in the test's settings file, by name.
inline StoredKey ReadStoredKey(std::string_view key) {
  // Parses the whole file and looks the key up under the current-user root, joined by a backslash;
  // a file that does not parse, or a missing key, gives an empty map.
  std::ifstream in(RegistryFile(), std::ios::binary);
  Bytes bytes{std::istreambuf_iterator<char>(in), {}};
  StoredKey values;
  std::optional<platform::RegistryModel> model = platform::ParseRegistryFile(bytes).model;
  if (!model) return values;
  std::string path = std::string(platform::kCurrentUserRoot) + "\\" + std::string(key);
  if (const platform::RegistryKey* found = platform::FindRegistryKey(*model, path)) {
    for (const platform::RegistryEntry& entry : found->values) values[entry.name] = entry.value;
  }
  return values;
}

}  // namespace velmora::test
