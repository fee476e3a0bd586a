// The settings store as a file: encodings read, atomic replacement, values
// of other copies kept, damaged files kept aside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/registry_format.h"
#include "platform/registry.h"
#include "tests/support/address_space.h"
#include "tests/support/test_environment.h"

namespace velmora::platform {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Both key paths are given without the hive prefix; the parse check in the case test shows keys
// stored under HKEY_CURRENT_USER. This one's lower-case first part also feeds the case-insensitive
// matching.
constexpr std::string_view kProgram = "Software\\Quorvane\\Velmora";
constexpr std::string_view kDevice = "software\\Quorvane";

// Builds the four data bytes of a dword value, least significant byte first, the way the store
// keeps them: Dword(0x800) gives {0x00, 0x08, 0x00, 0x00}.
Bytes Dword(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}

Bytes Sz(std::u16string_view text) {
  Bytes out;
  for (char16_t unit : text) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  out.insert(out.end(), {0, 0});
  return out;
}

// Reads the whole file into bytes; a file that cannot be opened yields an empty vector rather than
// an error.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, std::string_view text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

// Names of the files in the store's folder that start with its file name.
std::vector<std::string> FilesBeside(const fs::path& path) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path())) {
    std::string name = entry.path().filename().string();
    if (name.starts_with(path.filename().string())) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Drops the value's type and keeps only its bytes, so tests can compare against Dword or Sz
// directly; an absent value gives nullopt.
std::optional<Bytes> Read(std::string_view key, std::string_view name) {
  std::optional<RegistryValue> value = RegistryRead(key, name).value;
  if (!value) return std::nullopt;
  return value->data;
}

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  // Only the pointer to the name is kept, so the string passed in must outlive this object; a null
  // value unsets the variable rather than setting it empty.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value == nullptr) {
      ::unsetenv(name);
    } else {
      ::setenv(name, value, 1);
    }
  }
  // Restores the earlier value if there was one, otherwise removes the variable, so a variable the
  // test created does not leak into later tests.
  ~ScopedEnv() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The odd type 7 and the empty binary value check that the store round-trips types and lengths it
// has no special handling for.
TEST(RegistryFile, EveryTypeReadsBackAsWritten) {
  struct Case {
    std::string_view key;
    std::string_view name;
    std::uint32_t type;
    Bytes data;
  } cases[] = {
      {kProgram, "FontName", kRegSz, Sz(u"David \u05D3")},
      {kProgram, "Flags", kRegDword, Dword(0xD1140040)},
      {kProgram, "Bookmarks", kRegBinary, {5, 0, 9, 0, 0, 0}},
      {kProgram, "Empty", kRegBinary, {}},
      {kProgram, "Program Path", kRegSz, Sz(u"/opt/velmora/bin/velmora")},
      {kProgram, "Other", 7, {0x61, 0, 0, 0, 0, 0}},
      {kDevice, "FullScreen", kRegDword, Dword(1)},
  };
  // All values are written before any is read, so each later write must keep the values written
  // before it.
  for (const Case& c : cases) ASSERT_TRUE(RegistryWrite(c.key, c.name, c.type, c.data));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<RegistryValue> value = RegistryRead(c.key, c.name).value;
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, c.type);
    EXPECT_EQ(value->data, c.data);
  }
  EXPECT_TRUE(RegistryKeyExists(kProgram));
  EXPECT_TRUE(RegistryKeyExists(kDevice));
  // A key that was never written, and a missing name under an existing key, both read as absent
  // rather than failing.
  EXPECT_FALSE(RegistryKeyExists("Software\\Other"));
  EXPECT_FALSE(RegistryRead(kProgram, "Missing").value);
  Bytes file = ReadBytes(test::RegistryFile());
  // The file starts with the 5.00 header itself, with no byte-order mark bytes before it.
  EXPECT_TRUE(std::string(file.begin(), file.end()).starts_with(kRegistryHeader5))
      << "written as UTF-8 without byte-order mark";
}

TEST(RegistryFile, NothingStoredReadsAsAbsent) {
  EXPECT_FALSE(RegistryKeyExists(kProgram));
  EXPECT_FALSE(RegistryRead(kProgram, "Flags").value);
  // A read against no file must not create one as a side effect.
  EXPECT_FALSE(fs::exists(test::RegistryFile())) << "reading creates nothing";
}

// Each case overwrites the store with a file in one of the two foreign encodings, reads it, then
// writes once to force a rewrite.
TEST(RegistryFile, ReadsTheEncodingsRegistryEditorsWriteAndRewritesThemAsUtf8) {
  std::u16string utf16 =
      u"Windows Registry Editor Version 5.00\r\n\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\r\n"
      u"\"FontName\"=\"\u05D3\u05D5\u05D3\"\r\n"
      u"\"Flags\"=dword:00000800\r\n";
  // The FF FE prefix is the UTF-16 little-endian byte-order mark; the text follows as
  // little-endian code units, built the same way as in Sz.
  Bytes utf16Bytes = {0xFF, 0xFE};
  for (char16_t unit : utf16) {
    utf16Bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    utf16Bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  std::string regedit4 =
      "REGEDIT4\r\n\r\n"
      "[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\r\n"
      "\"FontName\"=\"Caf\xE9\"\r\n"
      "\"Flags\"=dword:00000800\r\n";
  struct Case {
    const char* what;
    Bytes file;
    Bytes fontName;
  } cases[] = {
      {"UTF-16LE with byte-order mark", utf16Bytes, Sz(u"\u05D3\u05D5\u05D3")},
      {"REGEDIT4 8-bit", Bytes(regedit4.begin(), regedit4.end()), Sz(u"Caf\u00E9")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(test::RegistryFile(), c.file);
    EXPECT_EQ(Read(kProgram, "FontName"), c.fontName);
    EXPECT_EQ(Read(kProgram, "Flags"), Dword(0x800));
    ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(3)));
    // After the rewrite the string must still decode to the same units, so the conversion to UTF-8
    // is lossless for both inputs.
    EXPECT_EQ(Read(kProgram, "FontName"), c.fontName);
    Bytes rewritten = ReadBytes(test::RegistryFile());
    EXPECT_TRUE(std::string(rewritten.begin(), rewritten.end()).starts_with(kRegistryHeader5));
  }
}

// Writes use three spellings of the key and two of the value name; the parsed file must hold one
// key and one value, keeping the spelling first written with the data last written.
TEST(RegistryFile, KeyPathsAndValueNamesMatchWithoutCase) {
  ASSERT_TRUE(RegistryWrite("Software\\Quorvane", "FullScreen", kRegDword, Dword(1)));
  EXPECT_TRUE(RegistryKeyExists("software\\quorvane"));
  EXPECT_EQ(Read("SOFTWARE\\Quorvane", "fullscreen"), Dword(1));
  ASSERT_TRUE(RegistryWrite("software\\Quorvane", "FULLSCREEN", kRegDword, Dword(2)));
  Bytes file = ReadBytes(test::RegistryFile());
  std::optional<RegistryModel> model = ParseRegistryFile(file).model;
  ASSERT_TRUE(model);
  ASSERT_EQ(model->keys.size(), 1u);
  EXPECT_EQ(model->keys[0].path, "HKEY_CURRENT_USER\\Software\\Quorvane");
  ASSERT_EQ(model->keys[0].values.size(), 1u);
  EXPECT_EQ(model->keys[0].values[0].name, "FullScreen");
  EXPECT_EQ(model->keys[0].values[0].value.data, Dword(2));
}

// The file is replaced behind the store's back with text that adds FontName; the next write must
// merge into that file, not into what this process last saw.
TEST(RegistryFile, AValueWrittenByAnotherCopyMeanwhileIsKept) {
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(5)));
  // Another copy of the program rewrites the file between our accesses.
  WriteText(test::RegistryFile(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n"
            "\"Lesson\"=dword:00000005\n"
            "\"FontName\"=\"Tahoma\"\n");
  ASSERT_TRUE(RegistryWrite(kProgram, "Flags", kRegDword, Dword(0x40)));
  EXPECT_EQ(Read(kProgram, "FontName"), Sz(u"Tahoma"));
  EXPECT_EQ(Read(kProgram, "Lesson"), Dword(5));
  EXPECT_EQ(Read(kProgram, "Flags"), Dword(0x40));
}

// Each copy writes 40 names: indices 0 to 19 one at a time, then 20 to 39 in five saves of four,
// begun at indices 20, 24, 28, 32, 36 and ended at 23, 27, 31, 35, 39.
TEST(RegistryFile, TwoCopiesWritingAtOnceLoseNoValue) {
  constexpr int kValuesEach = 40;
  constexpr int kValuesASave = 4;
  // Single writes, then saves of several values.
  auto writeAll = [](char copy) {
    bool ok = true;
    for (int i = 0; i < kValuesEach; ++i) {
      std::string name = copy + std::to_string(i);
      if (i >= kValuesEach / 2 && i % kValuesASave == 0) RegistryBeginSave();
      // The write runs before "&& ok" so a failure earlier in the loop never skips later writes.
      ok = RegistryWrite(kProgram, name, kRegDword, Dword(static_cast<std::uint32_t>(i))) && ok;
      if (i >= kValuesEach / 2 && i % kValuesASave == kValuesASave - 1) {
        ok = RegistryEndSave() && ok;
      }
    }
    return ok;
  };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child exits with _exit so it runs no test framework teardown or exit handlers; its exit
  // code carries whether every write succeeded.
  if (child == 0) ::_exit(writeAll('a') ? 0 : 1);
  EXPECT_TRUE(writeAll('b'));
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Every one of the 80 names from both copies must hold its index afterwards, so neither copy's
  // read-modify-replace may drop the other's values.
  for (char copy : {'a', 'b'}) {
    for (int i = 0; i < kValuesEach; ++i) {
      std::string name = copy + std::to_string(i);
      EXPECT_EQ(Read(kProgram, name), Dword(static_cast<std::uint32_t>(i))) << name;
    }
  }
}

// Earlier kept copies are removed first so the names chosen here start from .damaged and then
// .damaged.1.
TEST(RegistryFile, ADamagedFileGivesDefaultsAndIsKeptAsideBeforeTheFirstWrite) {
  const fs::path path = test::RegistryFile();
  const std::string aside0 = path.string() + ".damaged";
  const std::string aside1 = path.string() + ".damaged.1";
  fs::remove(aside0);
  fs::remove(aside1);
  // The first file is well-formed up to its fourth line, whose dword has non-hex digits; the
  // second has no header at all.
  const std::string damaged[] = {
      "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n"
      "\"Flags\"=dword:zz\n",
      "not a settings file at all",
  };
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    WriteText(path, damaged[round]);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(RegistryRead(kProgram, "Flags").value);
    EXPECT_FALSE(RegistryKeyExists(kProgram));
    std::string readMessage = testing::internal::GetCapturedStderr();
    if (round == 0) {
      EXPECT_NE(readMessage.find(path.string()), std::string::npos) << readMessage;
      EXPECT_NE(readMessage.find("line 4"), std::string::npos) << readMessage;
    }

    testing::internal::CaptureStderr();
    // The first write after damage moves the file aside before storing, and says where it moved
    // it; in round 1 .damaged is taken, so .damaged.1 is used.
    ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(7)));
    std::string writeMessage = testing::internal::GetCapturedStderr();
    const std::string& aside = round == 0 ? aside0 : aside1;
    EXPECT_NE(writeMessage.find(path.string()), std::string::npos) << writeMessage;
    EXPECT_NE(writeMessage.find(aside), std::string::npos) << writeMessage;

    Bytes kept = ReadBytes(aside);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), damaged[round]);
    EXPECT_EQ(Read(kProgram, "Lesson"), Dword(7));
    // Flags came only from the damaged file, so it must not survive into the new one.
    EXPECT_FALSE(RegistryRead(kProgram, "Flags").value);
  }
  Bytes first = ReadBytes(aside0);
  // The second round must pick a new name rather than overwrite the first kept copy.
  EXPECT_EQ(std::string(first.begin(), first.end()), damaged[0]) << "never overwritten";
}

TEST(RegistryFile, AWriteReplacesTheFileWholeAndLeavesNoTemporaryFile) {
  const fs::path path = test::RegistryFile();
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(5)));
  Bytes before = ReadBytes(path);
  // This descriptor stays bound to the file as it was, even after the path is given to a
  // replacement.
  int old = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(old, 0);

  ASSERT_TRUE(RegistryWrite(kProgram, "Flags", kRegDword, Dword(0x40)));

  // A reader that opened the file before the write still sees the old file
  // whole: the new one was put in its place, not written into it.
  Bytes seen(before.size() + 64);
  // The buffer is 64 bytes larger than before, so a file written into in place and grown would
  // show the extra bytes here.
  ssize_t n = ::pread(old, seen.data(), seen.size(), 0);
  ::close(old);
  seen.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  EXPECT_EQ(seen, before);
  // No temporary file from the replacement may remain next to the store.
  EXPECT_EQ(FilesBeside(path), std::vector<std::string>{path.filename().string()});
}

// The inode number shows whether the file was replaced: a replacement gives the path a new inode.
TEST(RegistryFile, WritingTheValueAlreadyStoredLeavesTheFileAlone) {
  const fs::path path = test::RegistryFile();
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(5)));
  struct stat first {};
  ASSERT_EQ(::stat(path.c_str(), &first), 0);

  // "lesson" is the same name under case-insensitive matching, with the same type and bytes, so
  // nothing changes.
  ASSERT_TRUE(RegistryWrite(kProgram, "lesson", kRegDword, Dword(5)));
  struct stat second {};
  ASSERT_EQ(::stat(path.c_str(), &second), 0);
  EXPECT_EQ(second.st_ino, first.st_ino) << "an unchanged value must not replace the file";

  // Another type or other bytes are a change.
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegBinary, Dword(5)));
  ASSERT_EQ(::stat(path.c_str(), &second), 0);
  EXPECT_NE(second.st_ino, first.st_ino);
  EXPECT_EQ(RegistryRead(kProgram, "Lesson").value->type, kRegBinary);
}

// The folders are made next to the test's store file and removed at the end; VELMORA_REGISTRY is
// unset so the default path is used.
TEST(RegistryFile, TheDefaultPathIsUnderTheConfigFolder) {
  const fs::path root = test::RegistryFile().string() + ".home";
  ScopedEnv noOverride("VELMORA_REGISTRY", nullptr);
  {
    // An absolute XDG_CONFIG_HOME is used as the config folder, with Quorvane/velmora.reg beneath
    // it.
    ScopedEnv xdg("XDG_CONFIG_HOME", (root / "xdg").c_str());
    ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(1)));
    EXPECT_TRUE(fs::exists(root / "xdg/Quorvane/velmora.reg"));
  }
  // Both an unset and a relative XDG_CONFIG_HOME fall back to HOME/.config.
  for (const char* xdg : {static_cast<const char*>(nullptr), "relative/ignored"}) {
    SCOPED_TRACE(xdg == nullptr ? "unset" : xdg);
    ScopedEnv noXdg("XDG_CONFIG_HOME", xdg);
    ScopedEnv home("HOME", (root / "home").c_str());
    ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(2)));
    EXPECT_EQ(Read(kProgram, "Lesson"), Dword(2));
    EXPECT_TRUE(fs::exists(root / "home/.config/Quorvane/velmora.reg"));
  }
  fs::remove_all(root);
}

TEST(RegistryFile, AWriteThatCannotSucceedSaysSoAndChangesNothing) {
  const fs::path path = test::RegistryFile();
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(5)));
  Bytes before = ReadBytes(path);
  // A newline in a value name or in a key path makes the write fail and leaves the file byte for
  // byte as it was.
  EXPECT_FALSE(RegistryWrite(kProgram, "Bad\nName", kRegDword, Dword(1)));
  EXPECT_FALSE(RegistryWrite("Bad\\\nKey", "Lesson", kRegDword, Dword(1)));
  EXPECT_EQ(ReadBytes(path), before);

  // The folder cannot be made: a file stands where it should be.
  ScopedEnv blocked("VELMORA_REGISTRY", (path.string() + "/sub/velmora.reg").c_str());
  EXPECT_FALSE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(1)));
  // A store that cannot be reached reads as absent, and the original file is untouched.
  EXPECT_FALSE(RegistryRead(kProgram, "Lesson").value);
  EXPECT_EQ(ReadBytes(path), before);
}

TEST(RegistryFile, ALinkedFileStaysALink) {
  const fs::path path = test::RegistryFile();
  const fs::path target = path.string() + ".target";
  // The link is relative and its target does not exist yet, so the first write creates the target
  // through the link.
  fs::create_symlink(target.filename(), path);
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(5)));
  EXPECT_TRUE(fs::is_symlink(path));
  EXPECT_EQ(Read(kProgram, "Lesson"), Dword(5));
  EXPECT_TRUE(fs::exists(target));
  fs::remove(target);
}

// Bytes this process has read from files so far.
long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long value = 0;
  while (io >> field >> value) {
    if (field == "rchar:") return value;
  }
  return 0;
}

// A file of `keys` keys of other programs beside the program's values, last
// changed an hour ago.
void WriteLargeStore(const fs::path& path, int keys) {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  for (int i = 0; i < keys; ++i) {
    text += "[HKEY_CURRENT_USER\\Sw\\K" + std::to_string(i) + "]\n\"V\"=dword:1\n";
  }
  text += "[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n\"Lesson\"=dword:00000005\n";
  WriteText(path, text);
  const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// Twenty-one lookups, one for a key absent from the file, must read under twice the file's size,
// so the parsed file is reused between reads.
TEST(RegistryFile, ReadsParseTheFileOnceAndASaveReadsItOnceAndReplacesItOnce) {
  const fs::path path = test::RegistryFile();
  WriteLargeStore(path, 20000);
  const long size = static_cast<long>(fs::file_size(path));
  long before = BytesRead();
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Read(kProgram, "Lesson"), Dword(5));
  EXPECT_FALSE(Read(kDevice, "FullScreen"));
  EXPECT_LT(BytesRead() - before, 2 * size) << "read once for all the lookups";

  struct stat first {};
  ASSERT_EQ(::stat(path.c_str(), &first), 0);
  // Writes between RegistryBeginSave and RegistryEndSave are held: the file keeps its inode and
  // Value0 is not yet readable.
  RegistryBeginSave();
  for (std::uint32_t i = 0; i < 8; ++i) {
    ASSERT_TRUE(RegistryWrite(kProgram, "Value" + std::to_string(i), kRegDword, Dword(i)));
  }
  struct stat during {};
  ASSERT_EQ(::stat(path.c_str(), &during), 0);
  EXPECT_EQ(during.st_ino, first.st_ino) << "nothing stored before the save ends";
  EXPECT_FALSE(Read(kProgram, "Value0"));
  before = BytesRead();
  ASSERT_TRUE(RegistryEndSave());
  // Ending the save reads the file once while holding the lock, merges the eight held values, and
  // replaces the file once, leaving no temporary file.
  EXPECT_LT(BytesRead() - before, 2 * size) << "read once under the lock";
  for (std::uint32_t i = 0; i < 8; ++i) {
    EXPECT_EQ(Read(kProgram, "Value" + std::to_string(i)), Dword(i));
  }
  EXPECT_EQ(Read(kProgram, "Lesson"), Dword(5));
  EXPECT_EQ(FilesBeside(path), std::vector<std::string>{path.filename().string()});
}

TEST(RegistryFile, ASaveCutShortStoresNothingAndLaterWritesAreStoredAtOnce) {
  const fs::path path = test::RegistryFile();
  WriteLargeStore(path, 10);
  RegistryBeginSave();
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(9)));
  ASSERT_TRUE(RegistryWrite(kProgram, "Dropped", kRegDword, Dword(1)));
  // Abandoning discards both held writes, so Lesson keeps the file's 5 and Dropped is never
  // stored.
  RegistryAbandonSave();
  EXPECT_EQ(Read(kProgram, "Lesson"), Dword(5));
  EXPECT_FALSE(Read(kProgram, "Dropped"));
  // Left open, the save would have held this write until the next save.
  ASSERT_TRUE(RegistryWrite(kProgram, "Later", kRegDword, Dword(2)));
  const Bytes after = ReadBytes(path);
  const std::string text(after.begin(), after.end());
  EXPECT_NE(text.find("\"Later\"=dword:00000002"), std::string::npos);
  EXPECT_EQ(text.find("Dropped"), std::string::npos);
  EXPECT_EQ(text.find("dword:00000009"), std::string::npos);
}

TEST(RegistryFile, ALockThatCannotBeTakenIsAFailedWrite) {
  const fs::path folder = test::RegistryFile().string() + ".locked";
  fs::create_directories(folder);
  const fs::path path = folder / "velmora.reg";
  WriteText(path, "Windows Registry Editor Version 5.00\n\n");
  // Mode 0333 gives write and execute but no read to everyone, which the comment below ties to the
  // lock failing.
  fs::permissions(folder, fs::perms(0333));
  ScopedEnv store("VELMORA_REGISTRY", path.c_str());
  // A folder that cannot be read cannot be locked; root reads any folder, so
  // the write is tried as another user.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Exit code 2 marks a failed switch of user, told apart from 1 for a wrong result.
    if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) ::_exit(2);
    RegistryWriteResult result = RegistryWrite(kProgram, "Lesson", kRegDword, Dword(1));
    // The write must fail with kFailed and give a reason naming the lock, not merely fail.
    const bool told = result.reason.find("could not be locked") != std::string::npos;
    ::_exit(result.status == RegistryStatus::kFailed && told ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  fs::permissions(folder, fs::perms(0755));
  // 38 is the length of the header written above, 36 characters plus two newlines, so the file is
  // unchanged.
  EXPECT_EQ(ReadBytes(path).size(), 38u) << "nothing written unlocked";
  fs::remove_all(folder);
}

// The file is damaged and .damaged plus .damaged.1 to .damaged.999 all exist, so no name for a
// kept copy is left.
TEST(RegistryFile, ADamagedFileThatCannotBeMovedAsideIsToldOnce) {
  const fs::path path = test::RegistryFile();
  WriteText(path, "damaged");
  // Every name for the kept copy is taken.
  WriteText(path.string() + ".damaged", "");
  for (int i = 1; i < 1000; ++i) WriteText(path.string() + ".damaged." + std::to_string(i), "");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    RegistryWriteResult result = RegistryWrite(kProgram, "Lesson", kRegDword, Dword(1));
    EXPECT_EQ(result.status, RegistryStatus::kFailed);
    EXPECT_NE(result.reason.find("could not be moved aside"), std::string::npos);
  }
  const std::string told = testing::internal::GetCapturedStderr();
  // Three failed writes each return the reason, but stderr must contain it only once: the first
  // and last match positions are the same.
  EXPECT_EQ(told.find("could not be moved aside"), told.rfind("could not be moved aside")) << told;
  const Bytes kept = ReadBytes(path);
  EXPECT_EQ(std::string(kept.begin(), kept.end()), "damaged");
  // Removes every file named after the store except the store itself, clearing the 1000
  // placeholders.
  for (const std::string& name : FilesBeside(path)) {
    if (name != path.filename().string()) fs::remove(path.parent_path() / name);
  }
}

// Temporary files are named store.tmp.<pid>.<n>; the first uses the pid of a child that has exited
// and been reaped, the second this process's own pid.
TEST(RegistryFile, TemporaryFilesOfWritersThatDiedAreRemoved) {
  const fs::path path = test::RegistryFile();
  const pid_t dead = ::fork();
  if (dead == 0) ::_exit(0);
  ::waitpid(dead, nullptr, 0);
  const std::string stale = path.string() + ".tmp." + std::to_string(dead) + ".0";
  const std::string live = path.string() + ".tmp." + std::to_string(::getpid()) + ".7";
  WriteText(stale, "Windows Registry");
  WriteText(live, "Windows Registry");
  ASSERT_TRUE(RegistryWrite(kProgram, "Lesson", kRegDword, Dword(1)));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(live)) << "a live writer's file stays";
  fs::remove(live);
}

#if !defined(__SANITIZE_ADDRESS__)
// Compiled out under AddressSanitizer, whose shadow memory needs more address space than such a
// cap allows. The child counts unmet expectations into its exit code, so zero means all three
// held.
TEST(RegistryFile, AHeapThatRunsDryIsAnOutcomeAndTheFileStaysWhole) {
  const fs::path path = test::RegistryFile();
  WriteLargeStore(path, 200000);
  const Bytes before = ReadBytes(path);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for little more than the process has now: the parse cannot fit.
    if (!test::CapAddressSpace(4 << 20)) ::_exit(2);
    int failures = 0;
    failures += RegistryRead(kProgram, "Lesson").status != RegistryStatus::kOutOfMemory;
    RegistryBeginSave();
    RegistryWrite(kProgram, "Flags", kRegDword, Dword(1));
    failures += RegistryEndSave().status != RegistryStatus::kOutOfMemory;
    test::UncapAddressSpace();
    // Once the cap is lifted the same read succeeds, so running out of memory left no broken state
    // behind.
    failures += RegistryRead(kProgram, "Lesson").status != RegistryStatus::kOk;
    ::_exit(failures);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // Neither failed read nor failed save may change the file or leave a temporary file beside it.
  EXPECT_EQ(ReadBytes(path), before);
  EXPECT_EQ(FilesBeside(path), std::vector<std::string>{path.filename().string()});
}
#endif

}  // namespace
}  // namespace velmora::platform
