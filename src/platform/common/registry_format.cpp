/*
 * Turns the bytes of a settings file into a RegistryModel of keys and typed values, and writes a
 * model back as text. ParseRegistryFile checks the size, then DecodeFile brings UTF-16LE, UTF-8 or
 * 8-bit input to UTF-8 and checks the header line. Parser::Run then walks the lines after the
 * header and fills keys through KeyFor and PutValue. The model and each key keep a vector beside a
 * case-insensitive name index holding positions in it, and AppendIndexed keeps the two in step
 * even when an allocation throws. Text data is held as UTF-16LE bytes with a two-byte terminator,
 * and SerializeRegistryFile writes everything back under the 5.00 header.
 */
#include "platform/common/registry_format.h"

#include <algorithm>
#include <cstdio>

#include "platform/text_encoding.h"

namespace velmora::platform {
namespace {

constexpr std::uint8_t kUtf16Bom[] = {0xFF, 0xFE};
constexpr std::uint8_t kUtf8Bom[] = {0xEF, 0xBB, 0xBF};
constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kHexPrefix = "hex";
// Eight hex digits fill the 32 bits of a dword, so ParseHexNumber cannot overflow.
constexpr int kDwordDigits = 8;
constexpr int kTypeDigits = 8;
// Byte lists are wrapped as registry editors wrap them: past this column the
// line ends with a backslash and goes on indented.
constexpr std::size_t kWrapColumn = 76;
// After a wrap the column restarts at the width of this indent.
constexpr std::string_view kContinuationIndent = "  ";
// Run and ParseHexData both report this message, so an oversized continuation line reads the same
// as any other long line.
constexpr const char* kLineTooLong = "a line longer than 1 MiB";
// Ties the fixed wording of kLineTooLong and kRegistryFileTooLarge to the constants, so changing a
// limit fails to build until the message is changed too.
static_assert(kMaxRegistryLineBytes == std::size_t{1} << 20 &&
                  kMaxRegistryFileBytes == std::size_t{16} << 20,
              "the limits as the messages name them");

// A 1-based line number and a message, carried into RegistryParseResult.
struct Failure {
  int line;
  std::string reason;
};

bool StartsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
  return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

int LineOf(std::string_view text, std::size_t pos) {
  int line = 1;
  for (std::size_t i = 0; i < pos && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

// Checks that `text` is UTF-8 without NUL; the failure names the line.
std::optional<Failure> CheckUtf8(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t start = pos;
    std::optional<char32_t> c = DecodeUtf8(text, &pos);
    // A decoded NUL is refused like a bad sequence. The line reported is the one where the bad
    // character starts.
    if (!c || *c == 0) return Failure{LineOf(text, start), "not UTF-8 text"};
  }
  return std::nullopt;
}

// UTF-16LE (after the byte-order mark) to UTF-8, refusing unpaired
// surrogates and NUL.
std::optional<Failure> DecodeUtf16(std::span<const std::uint8_t> bytes, std::string& out) {
  // Each step reads one 16-bit unit, and a trailing odd byte is left for the check after the loop.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Little-endian: the bytes 41 00 give the unit 0x0041.
    char32_t unit = bytes[i] | (bytes[i + 1] << 8);
    // A high surrogate is paired only when a full unit follows it; otherwise it falls through and
    // is refused below.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
      char32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // For example, D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        i += 2;
        continue;
      }
    }
    if (unit == 0 || (unit >= 0xD800 && unit <= 0xDFFF)) {
      // The line is counted in the text decoded so far, so it is the line where decoding stopped.
      return Failure{LineOf(out, out.size()), "not UTF-16 text"};
    }
    AppendUtf8(out, unit);
  }
  // This is checked only after every whole unit has passed, so a bad unit earlier is the error
  // reported.
  if (bytes.size() % 2 != 0) return Failure{LineOf(out, out.size()), "odd byte count for UTF-16"};
  return std::nullopt;
}

// Drops trailing CR, spaces and tabs, so "REGEDIT4\r\n" still matches the header. Leading blanks
// are kept and do not match.
std::string_view FirstLine(std::string_view text) {
  std::string_view line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) {
    line.remove_suffix(1);
  }
  return line;
}

// Only the trailing side drops CR, which is left on lines of CRLF files.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to `maxDigits` hex digits, nothing else.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s, int maxDigits) {
  if (s.empty() || s.size() > static_cast<std::size_t>(maxDigits)) return std::nullopt;
  std::uint32_t n = 0;
  for (char c : s) {
    int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    n = (n << 4) | static_cast<std::uint32_t>(d);
  }
  return n;
}

// Uses the ASCII case folding of SameRegistryName, so "DWORD:" and "Hex" match too.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameRegistryName(s.substr(0, prefix.size()), prefix);
}

// Gives UTF-16LE bytes without a terminator; the caller appends one.
std::vector<std::uint8_t> Utf8ToUtf16Bytes(std::string_view text) {
  std::u16string units;
  std::size_t pos = 0;
  while (pos < text.size()) {
    // The file was checked as UTF-8 when read; a byte that is not stands
    // alone for U+FFFD.
    std::optional<char32_t> c = DecodeUtf8(text, &pos);
    if (!c) ++pos;
    AppendUtf16(units, c.value_or(0xFFFD));
  }
  std::vector<std::uint8_t> out;
  out.reserve(2 * units.size());
  for (char16_t unit : units) {
    // Low byte first, so U+00E9 becomes E9 00.
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return out;
}

// Text values of an 8-bit file are 8-bit too; the store keeps UTF-16.
constexpr std::uint32_t kRegExpandSz = 2;
constexpr std::uint32_t kRegMultiSz = 7;
// These are the types whose hex data WidenBytes turns into UTF-16 in a REGEDIT4 file.
bool IsTextType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

// Each Latin-1 byte becomes one UTF-16LE unit. For example, E9 00 becomes E9 00 00 00, so a
// one-byte terminator becomes a two-byte one.
std::vector<std::uint8_t> WidenBytes(const std::vector<std::uint8_t>& bytes) {
  std::vector<std::uint8_t> out;
  out.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(b);
    out.push_back(0);
  }
  return out;
}

// Appends `item` to `items` and indexes it under `name`; on bad_alloc both
// are as they were.
template <class Item>
void AppendIndexed(std::vector<Item>& items, RegistryNameIndex& index, std::string_view name,
                   Item item) {
  // Pushing first lets the index record size() - 1. Callers add only names that are absent, since
  // emplace leaves an existing entry alone.
  items.push_back(std::move(item));
  try {
    index.emplace(std::string(name), items.size() - 1);
  } catch (...) {
    items.pop_back();
    throw;
  }
}

// The key `path`, added at the end when absent (the first spelling is kept).
RegistryKey& KeyFor(RegistryModel& model, std::string_view path) {
  // The lookup ignores ASCII case, so "[Soft\x]" and "[SOFT\X]" fill one key, which keeps the
  // first spelling.
  if (auto found = model.index.find(path); found != model.index.end()) {
    return model.keys[found->second];
  }
  // push_back can move every key, so the returned reference is good only until the next key is
  // added.
  AppendIndexed(model.keys, model.index, path, RegistryKey{std::string(path), {}, {}});
  return model.keys.back();
}

// Sets a value of `key`; the first spelling of its name is kept.
void PutValue(RegistryKey& key, std::string_view name, RegistryValue value) {
  // A replaced value keeps its position and its first spelling. A name given twice in a file
  // therefore ends with the last data.
  if (auto found = key.index.find(name); found != key.index.end()) {
    key.values[found->second].value = std::move(value);
  } else {
    AppendIndexed(key.values, key.index, name, RegistryEntry{std::string(name), std::move(value)});
  }
}

// Holds the file as string_views into the decoded text, which must outlive it. Run and
// ParseHexData share index_, and ParseHexData advances it past continuation lines so that Run
// resumes after them.
class Parser {
 public:
  Parser(std::string_view text, bool eightBit) : eightBit_(eightBit) {
    std::size_t start = 0;
    // Using <= gives a last line even when the text ends without a break. An empty text gives one
    // empty line.
    while (start <= text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string_view::npos) end = text.size();
      lines_.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    // The final line break ends the last line; no empty line follows it.
    if (lines_.size() > 1 && lines_.back().empty()) lines_.pop_back();
  }

  RegistryParseResult Run() {
    RegistryParseResult result;
    RegistryModel model;
    // An index rather than a reference, because adding a later key can move model.keys.
    std::optional<std::size_t> key;  // index into model.keys
    for (index_ = 1; index_ < lines_.size(); ++index_) {
      // The limit applies to the raw line, before trimming.
      if (lines_[index_].size() > kMaxRegistryLineBytes) {
        result.errorLine = static_cast<int>(index_) + 1;
        result.error = kLineTooLong;
        return result;
      }
      std::string_view line = Trim(lines_[index_]);
      // A ';' counts as a comment only as the first non-blank character; elsewhere it is part of
      // the line.
      if (line.empty() || line.front() == ';') continue;
      std::optional<Failure> failure;
      if (line.front() == '[') {
        failure = ParseKeyLine(line, model, key);
      } else if (!key) {
        failure = Fail("value outside a key");
      } else {
        // The key is looked up again on each line because model.keys may have moved since.
        failure = ParseValueLine(line, model.keys[*key]);
      }
      if (failure) {
        result.errorLine = failure->line;
        result.error = failure->reason;
        return result;
      }
    }
    // A model is set only when every line parsed, so an error result carries none.
    result.model = std::move(model);
    return result;
  }

 private:
  // Uses index_ at the moment of the call, so an error inside a byte list names the last
  // continuation line read.
  Failure Fail(std::string reason) const {
    return {static_cast<int>(index_) + 1, std::move(reason)};
  }

  std::optional<Failure> ParseKeyLine(std::string_view line, RegistryModel& model,
                                      std::optional<std::size_t>& key) {
    // The line is trimmed, so ']' must be its last non-blank character. A lone "[" fails here.
    if (line.back() != ']') return Fail("key line without ']'");
    std::string_view path = line.substr(1, line.size() - 2);
    if (path.empty()) return Fail("empty key path");
    if (path.front() == '-') return Fail("key deletion is not a stored value");
    // Turns the reference into a position while it is still valid.
    key = static_cast<std::size_t>(&KeyFor(model, path) - model.keys.data());
    return std::nullopt;
  }

  // A quoted string at s[pos] ('"'), with \\ and \" as its only escapes.
  std::optional<std::string> ParseQuoted(std::string_view s, std::size_t& pos) const {
    std::string out;
    for (++pos; pos < s.size(); ++pos) {
      char c = s[pos];
      if (c == '"') {
        ++pos;
        return out;
      }
      if (c == '\\') {
        if (pos + 1 >= s.size() || (s[pos + 1] != '\\' && s[pos + 1] != '"')) return std::nullopt;
        c = s[++pos];
      }
      out += c;
    }
    return std::nullopt;
  }

  std::optional<Failure> ParseValueLine(std::string_view line, RegistryKey& key) {
    std::size_t pos = 0;
    std::string name;
    // '@' leaves name empty. A quoted "" gives the same empty name, and both are written back as
    // @.
    if (line.front() == '@') {
      pos = 1;
    } else if (line.front() == '"') {
      std::optional<std::string> quoted = ParseQuoted(line, pos);
      if (!quoted) return Fail("unfinished value name");
      name = std::move(*quoted);
    } else {
      return Fail("expected a value name or a key");
    }
    // Blanks are allowed on either side of '='.
    std::string_view rest = Trim(line.substr(pos));
    if (rest.empty() || rest.front() != '=') return Fail("expected '=' after the value name");
    rest = Trim(rest.substr(1));
    std::optional<RegistryValue> value;
    std::optional<Failure> failure = ParseData(rest, value);
    if (failure) return failure;
    // ParseData sets value whenever it reports no failure.
    PutValue(key, name, std::move(*value));
    return std::nullopt;
  }

  std::optional<Failure> ParseData(std::string_view data, std::optional<RegistryValue>& value) {
    if (!data.empty() && data.front() == '"') {
      std::size_t pos = 0;
      std::optional<std::string> text = ParseQuoted(data, pos);
      // Only blanks may follow the closing quote.
      if (!text || !Trim(data.substr(pos)).empty()) return Fail("malformed text value");
      // For example, "hi" becomes 68 00 69 00, and then 00 00 is appended.
      std::vector<std::uint8_t> bytes = Utf8ToUtf16Bytes(*text);
      bytes.push_back(0);
      bytes.push_back(0);
      value = RegistryValue{kRegSz, std::move(bytes)};
      return std::nullopt;
    }
    if (StartsWithNoCase(data, kDwordPrefix)) {
      // Takes 1 to 8 digits, so dword:2a and dword:0000002a both give 42.
      std::optional<std::uint32_t> n =
          ParseHexNumber(data.substr(kDwordPrefix.size()), kDwordDigits);
      if (!n) return Fail("malformed dword value");
      // Little-endian: 42 is stored as 2a 00 00 00.
      value =
          RegistryValue{kRegDword,
                        {static_cast<std::uint8_t>(*n), static_cast<std::uint8_t>(*n >> 8),
                         static_cast<std::uint8_t>(*n >> 16), static_cast<std::uint8_t>(*n >> 24)}};
      return std::nullopt;
    }
    // Matches "hex:" and "hex(N):". Anything else after "hex" fails in ParseHexData.
    if (StartsWithNoCase(data, kHexPrefix))
      return ParseHexData(data.substr(kHexPrefix.size()), value);
    if (data == "-") return Fail("value deletion is not a stored value");
    return Fail("unknown value data");
  }

  // After "hex": ":" or "(N):", then the byte list, possibly over several lines.
  std::optional<Failure> ParseHexData(std::string_view s, std::optional<RegistryValue>& value) {
    // Without "(N)" the data is REG_BINARY.
    std::uint32_t type = kRegBinary;
    if (!s.empty() && s.front() == '(') {
      std::size_t close = s.find(')');
      if (close == std::string_view::npos) return Fail("malformed value type");
      // N is hex, so hex(7) gives 7 (kRegMultiSz) and hex(100) gives 256.
      std::optional<std::uint32_t> n = ParseHexNumber(s.substr(1, close - 1), kTypeDigits);
      if (!n) return Fail("malformed value type");
      type = *n;
      s = s.substr(close + 1);
    }
    if (s.empty() || s.front() != ':') return Fail("expected ':' after hex");
    std::string list(Trim(s.substr(1)));
    // Each trailing backslash is dropped and the next line is appended trimmed. "01,02,\" followed
    // by "03" gives "01,02,03".
    while (!list.empty() && list.back() == '\\') {
      list.pop_back();
      // A backslash on the file's last line has nothing to continue into.
      if (index_ + 1 >= lines_.size()) return Fail("byte list goes on past the end");
      // Continuation lines bypass the check in Run, so they are measured here.
      if (lines_[++index_].size() > kMaxRegistryLineBytes) return Fail(kLineTooLong);
      list += Trim(lines_[index_]);
    }
    std::vector<std::uint8_t> bytes;
    std::string_view rest = list;
    // An empty list ("hex:") gives no bytes. Once a byte has been read the loop goes on even when
    // the rest is blank, so a trailing comma in "01," fails on the empty item.
    while (!Trim(rest).empty() || !bytes.empty()) {
      std::size_t comma = rest.find(',');
      // Each item takes one or two hex digits, so "100" is refused.
      std::optional<std::uint32_t> b = ParseHexNumber(Trim(rest.substr(0, comma)), 2);
      if (!b) return Fail("malformed byte list");
      bytes.push_back(static_cast<std::uint8_t>(*b));
      if (comma == std::string_view::npos) break;
      rest = rest.substr(comma + 1);
    }
    // In a REGEDIT4 file, text-type hex data holds one byte per character; it is widened so the
    // store keeps UTF-16 either way.
    if (eightBit_ && IsTextType(type)) bytes = WidenBytes(bytes);
    value = RegistryValue{type, std::move(bytes)};
    return std::nullopt;
  }

  // Set when the file had the REGEDIT4 header and was read as Latin-1.
  bool eightBit_;
  // Views into the decoded text given to the constructor.
  std::vector<std::string_view> lines_;
  // The line being parsed, 0-based.
  std::size_t index_ = 0;
};

// Decodes the file to UTF-8 and checks its first line.
std::optional<Failure> DecodeFile(std::span<const std::uint8_t> bytes, std::string& text,
                                  bool& eightBit) {
  eightBit = false;
  bool bom = false;
  // A UTF-16 file is never read as 8-bit, and its UTF-8 form comes from DecodeUtf16, so CheckUtf8
  // is not run on it.
  if (StartsWith(bytes, kUtf16Bom)) {
    if (std::optional<Failure> f = DecodeUtf16(bytes.subspan(sizeof kUtf16Bom), text)) return f;
    bom = true;
  } else {
    std::span<const std::uint8_t> body = bytes;
    if (StartsWith(bytes, kUtf8Bom)) {
      body = bytes.subspan(sizeof kUtf8Bom);
      bom = true;
    }
    text.assign(body.begin(), body.end());
    // The 8-bit reading applies only without a byte-order mark. A UTF-8 file with a BOM and
    // REGEDIT4 fails at the header check below.
    if (!bom && FirstLine(text) == kRegistryHeader4) {
      eightBit = true;
      // NUL is the one byte value refused in 8-bit text.
      if (std::size_t nul = text.find('\0'); nul != std::string::npos) {
        return Failure{LineOf(text, nul), "NUL in 8-bit text"};
      }
      std::string wide;
      // The cast keeps bytes above 0x7F from sign-extending. For example, byte E9 becomes U+00E9,
      // which is C3 A9 in UTF-8.
      for (char c : text) AppendUtf8(wide, static_cast<std::uint8_t>(c));
      text = std::move(wide);
      return std::nullopt;
    }
    if (std::optional<Failure> f = CheckUtf8(text)) return f;
  }
  // UTF-16 and UTF-8 files must start with the 5.00 line, compared exactly after trailing blanks
  // are dropped.
  if (FirstLine(text) != kRegistryHeader5) {
    return Failure{1, bom ? "byte-order mark without the 5.00 first line"
                          : "first line is not a registry editor header"};
  }
  return std::nullopt;
}

// The inverse of ParseQuoted: only backslash and quote are escaped.
void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

// The UTF-8 form of REG_SZ data that can be written quoted: whole UTF-16
// units, one terminator at the end and no other, no line breaks.
std::optional<std::string> QuotableText(const std::vector<std::uint8_t>& data) {
  // The data must be an even number of bytes of at least two, ending in 00 00. DecodeUtf16 refuses
  // NUL, so a terminator anywhere else sends the value to hex(1).
  if (data.size() < 2 || data.size() % 2 != 0) return std::nullopt;
  if (data[data.size() - 1] != 0 || data[data.size() - 2] != 0) return std::nullopt;
  std::string text;
  std::span<const std::uint8_t> units(data.data(), data.size() - 2);
  if (DecodeUtf16(units, text)) return std::nullopt;
  // A quoted value must stay on one line, so text with CR or LF is written as hex.
  if (text.find_first_of("\r\n") != std::string::npos) return std::nullopt;
  return text;
}

void AppendData(std::string& out, const RegistryValue& value) {
  if (value.type == kRegSz) {
    if (std::optional<std::string> text = QuotableText(value.data)) {
      AppendQuoted(out, *text);
      return;
    }
  }
  char buffer[32];
  // Only exactly four bytes are written as dword. The top byte is shifted as uint32_t, so a byte
  // of 0x80 or more does not pass through signed int. For example, 2a 00 00 00 becomes
  // dword:0000002a.
  if (value.type == kRegDword && value.data.size() == 4) {
    std::uint32_t n = value.data[0] | (value.data[1] << 8) | (value.data[2] << 16) |
                      (static_cast<std::uint32_t>(value.data[3]) << 24);
    std::snprintf(buffer, sizeof buffer, "dword:%08x", n);
    out += buffer;
    return;
  }
  if (value.type == kRegBinary) {
    out += "hex:";
  } else {
    // The type is written in lowercase hex without padding, so type 7 becomes hex(7):.
    std::snprintf(buffer, sizeof buffer, "hex(%x):", value.type);
    out += buffer;
  }
  // The column counts characters after the last newline. The header's line breaks mean one always
  // exists.
  std::size_t column = out.size() - out.rfind('\n') - 1;
  for (std::size_t i = 0; i < value.data.size(); ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", value.data[i]);
    out += buffer;
    column += 2;
    if (i + 1 == value.data.size()) break;
    out += ',';
    ++column;
    // Every byte but the last adds three characters, "xx,". Once the column passes 76, the line
    // breaks after that comma, so a backslash never follows the last byte.
    if (column > kWrapColumn) {
      out += "\\\n";
      out += kContinuationIndent;
      column = kContinuationIndent.size();
    }
  }
}

}  // namespace

// Only ASCII letters are folded; other bytes, including UTF-8 sequences, must match exactly.
bool SameRegistryName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsStorableRegistryName(std::string_view text) {
  // The explicit length 3 is needed so the set includes NUL rather than ending at it.
  if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
  return !CheckUtf8(text);
}

// Folds case exactly as SameRegistryName does, so names that compare equal also hash equal, as the
// unordered_map requires.
std::size_t RegistryNameHash::operator()(std::string_view name) const {
  // FNV-1a over the bytes with ASCII letters folded to lower case.
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3u;
  }
  return static_cast<std::size_t>(hash);
}

bool RegistryNameEqual::operator()(std::string_view a, std::string_view b) const {
  return SameRegistryName(a, b);
}

// The transparent hash and equality let the index be searched with a string_view without building
// a std::string.
const RegistryKey* FindRegistryKey(const RegistryModel& model, std::string_view path) {
  auto found = model.index.find(path);
  return found == model.index.end() ? nullptr : &model.keys[found->second];
}

const RegistryEntry* FindRegistryEntry(const RegistryKey& key, std::string_view name) {
  auto found = key.index.find(name);
  return found == key.index.end() ? nullptr : &key.values[found->second];
}

void SetRegistryValue(RegistryModel& model, std::string_view path, std::string_view name,
                      RegistryValue value) {
  // Noted before KeyFor, which may add the key.
  const bool newKey = FindRegistryKey(model, path) == nullptr;
  RegistryKey& key = KeyFor(model, path);
  try {
    PutValue(key, name, std::move(value));
  } catch (...) {
    if (newKey) {
      // The key was absent before, so it is the one KeyFor just appended at the end, and find is
      // sure to locate it.
      model.index.erase(model.index.find(path));
      model.keys.pop_back();
    }
    throw;
  }
}

RegistryParseResult ParseRegistryFile(std::span<const std::uint8_t> bytes) {
  // An empty file (made with touch, say) is an empty store, not a damaged one.
  if (bytes.empty()) return RegistryParseResult{RegistryModel{}, 0, {}};
  // Checked before decoding, so a large file costs no work.
  if (bytes.size() > kMaxRegistryFileBytes)
    return RegistryParseResult{{}, 0, kRegistryFileTooLarge};
  std::string text;
  bool eightBit = false;
  if (std::optional<Failure> failure = DecodeFile(bytes, text, eightBit)) {
    RegistryParseResult result;
    result.errorLine = failure->line;
    result.error = failure->reason;
    return result;
  }
  // text lives until Run returns, which the Parser's views of it need.
  return Parser(text, eightBit).Run();
}

// Writes the header and a blank line, then each key as "[path]" with its values in stored order,
// followed by a blank line. Paths are written unescaped.
std::string SerializeRegistryFile(const RegistryModel& model) {
  std::string out(kRegistryHeader5);
  out += "\n\n";
  for (const RegistryKey& key : model.keys) {
    out += '[';
    out += key.path;
    out += "]\n";
    for (const RegistryEntry& entry : key.values) {
      if (entry.name.empty()) {
        out += '@';
      } else {
        AppendQuoted(out, entry.name);
      }
      out += '=';
      AppendData(out, entry.value);
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

}  // namespace velmora::platform
