// A settings file that cannot be read: kept aside at the start, told once in
// a message box that names the kept copy, and the run goes on with the
// defaults. The hostile files that real machines produce, each with what the
// reader must do with it; a save that cannot be written is told.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/registry_format.h"
#include "platform/headless/headless.h"
#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"
#include "tests/support/stored_values.h"
#include "tests/support/test_environment.h"

namespace velmora::test {
namespace {

namespace headless = platform::headless;
namespace fs = std::filesystem;

using DamagedSettingsTest = ProgramTest;

// Truncates the file and writes text with no registry header, ending in two control bytes; the
// tests rely on the reader rejecting this as damaged.
void Damage(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << "this is no settings file\n\x01\x02";
}

TEST_F(DamagedSettingsTest, IsKeptAsideAndToldOnceBeforeTheDefaults) {
  const fs::path file = RegistryFile();
  // The kept copy is the settings path with ".damaged" appended, and the message text must contain
  // this full path.
  const fs::path kept = file.string() + ".damaged";
  Damage(file);
  Start();
  ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
  const headless::MessageBoxCall& box = headless::MessageBoxCalls()[0];
  // A null owner shows the box was raised before the main window existed, so the warning comes
  // before the defaults are laid out.
  EXPECT_EQ(box.owner, nullptr) << "told before the window is made";
  EXPECT_EQ(box.caption, resources::kCaptionVelmora);
  EXPECT_EQ(box.style, platform::kMbOk | platform::kMbIconExclamation);
  const std::string text = platform::Utf16ToUtf8(box.text);
  EXPECT_NE(text.find(kept.string()), std::string::npos) << text;
  EXPECT_TRUE(fs::exists(kept));
  // The defaults: article 1 at its top, no face stored (so the font dialog
  // was asked for and cancelled by the headless platform).
  EXPECT_EQ(appState.currentArticle, 1);
  // Row 0 is the top of the article, the default position.
  EXPECT_EQ(View().topRow, 0);

  // The next run finds the file written at exit, and says nothing.
  Command(resources::kCmdExit);
  // Exit wrote a fresh settings file over the damaged name, so the second start below reads a
  // sound file.
  EXPECT_TRUE(fs::exists(file));
  // Clears the recorded message boxes and the app state, so the empty check that follows covers
  // the second run only.
  headless::ResetAll();
  ResetAppState();
  Prepare();
  Start();
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
  EXPECT_TRUE(fs::exists(kept)) << "the kept copy stays";
}

TEST_F(DamagedSettingsTest, ASoundOrMissingFileTellsNothing) {
  // First with whatever file Restart leaves in place, then with that file removed; neither case
  // may raise a box or create a kept copy.
  for (bool missing : {false, true}) {
    SCOPED_TRACE(missing);
    Restart();
    if (missing) fs::remove(RegistryFile());
    Start();
    EXPECT_TRUE(headless::MessageBoxCalls().empty());
    EXPECT_FALSE(fs::exists(RegistryFile().string() + ".damaged"));
  }
}

// The header and key line let the tests build settings files by hand, sound or broken.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00\n\n";
constexpr std::string_view kProgramKeyLine = "[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n";
// Sound values: the face (so no font dialog opens) and article 2.
constexpr std::string_view kSoundValues = "\"FontName\"=\"Test Face\"\n\"Lesson\"=dword:00000002\n";

// Binary mode writes the bytes exactly as given, with no newline translation, which the UTF-16 and
// binary rows depend on.
void WriteFile(const fs::path& file, std::string_view text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::string SoundFile() {
  return std::string(kHeader) + std::string(kProgramKeyLine) + std::string(kSoundValues);
}

// Reads the whole file as raw bytes into a string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stored values of the program key, or nothing when the file does not
// parse.
std::optional<platform::RegistryModel> Parsed(const fs::path& file) {
  // The characters are reinterpreted as unsigned bytes for the parser's span; an empty model means
  // the file did not parse.
  const std::string text = ReadFile(file);
  return platform::ParseRegistryFile(
             std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
      .model;
}

std::optional<std::uint32_t> StoredLesson(const fs::path& file) {
  std::optional<platform::RegistryModel> model = Parsed(file);
  if (!model) return std::nullopt;
  // The key path is the current-user root, a backslash, then the program key, the same path the
  // 40,000-bookmark check builds.
  const platform::RegistryKey* key = platform::FindRegistryKey(
      *model, std::string(platform::kCurrentUserRoot) + "\\" + std::string(settings::ProgramKey));
  const platform::RegistryEntry* entry =
      key != nullptr ? platform::FindRegistryEntry(*key, settings::kLesson) : nullptr;
  // A Lesson that is missing or not exactly 4 bytes long gives nothing, so a value stored as a
  // string never compares equal to an article.
  if (entry == nullptr || entry->value.data.size() != 4) return std::nullopt;
  // Combines the first two bytes, low byte first: bytes 02,00,00,00 give 2.
  return entry->value.data[0] | (entry->value.data[1] << 8);
}

// True when any recorded box's text contains `text` as a substring, so a message with a path
// inserted still matches its fixed part.
bool Told(std::u16string_view text) {
  for (const headless::MessageBoxCall& box : headless::MessageBoxCalls()) {
    if (box.text.find(text) != std::u16string::npos) return true;
  }
  return false;
}

// A hostile thing where the settings file should be, and what the reader
// does with it: the article it starts on (1: the defaults; 2: what it read),
// whether it keeps the thing aside and says so, and whether its exit saves
// (else it tells that it could not, and leaves the thing as it was).
struct Hostile {
  const char* what;
  // Builds the hostile thing at `file`, and may use `elsewhere`, an empty folder beside it, as the
  // target of a link.
  std::function<void(const fs::path& file, const fs::path& elsewhere)> make;
  // 1 means the run fell back to the defaults; 2 means it read the Lesson value from the file.
  int startArticle;
  bool keptAside;
  bool saved;
  // Optional extra checks, run after all the common expectations.
  std::function<void(const fs::path& file, const fs::path& elsewhere)> check = {};
};

class HostileSettingsTest : public ProgramTest {
 protected:
  void Run(const Hostile& row) {
    SCOPED_TRACE(row.what);
    Restart();
    const fs::path file = RegistryFile();
    const fs::path elsewhere = file.string() + ".elsewhere";
    // All rows run in one test, so anything left by the previous row (file, folder, link or kept
    // copies) is removed first.
    fs::remove_all(file);
    fs::remove_all(elsewhere);
    for (const std::string suffix : {".damaged", ".damaged.1"})
      fs::remove_all(file.string() + suffix);
    fs::create_directories(elsewhere);
    row.make(file, elsewhere);
    // lstat records a link as a link rather than as its target, so the inode and mode compared
    // after exit belong to the thing itself.
    struct stat before {};
    ::lstat(file.c_str(), &before);
    // Content is read only from regular files; opening a FIFO for reading would block with no
    // writer present.
    const std::string contentBefore = S_ISREG(before.st_mode) ? ReadFile(file) : "";

    Start();
    EXPECT_EQ(appState.currentArticle, row.startArticle);
    const fs::path kept = file.string() + ".damaged";
    EXPECT_EQ(Told(resources::kMsgDamagedSettingsKeptAs), row.keptAside);
    // symlink_status counts a kept-aside link as present without following it, even when its
    // target is a folder.
    EXPECT_EQ(fs::symlink_status(kept).type() != fs::file_type::not_found, row.keptAside);
    Command(resources::kCmdExit);

    // The not-saved message must appear exactly for the rows whose exit cannot save.
    EXPECT_EQ(Told(resources::kMsgSettingsNotSaved), !row.saved);
    if (row.saved) {
      // For link rows ReadFile opens the path through the link, so this reads what the save wrote
      // into the target.
      EXPECT_EQ(StoredLesson(file), static_cast<std::uint32_t>(row.startArticle));
    } else {
      struct stat after {};
      ::lstat(file.c_str(), &after);
      // Same mode and inode mean the thing was neither replaced nor moved; for regular files the
      // bytes must also match.
      EXPECT_EQ(after.st_mode, before.st_mode) << "left where and as it was";
      EXPECT_EQ(after.st_ino, before.st_ino);
      if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(ReadFile(file), contentBefore);
      }
    }
    if (row.check) row.check(file, elsewhere);
    fs::remove_all(elsewhere);
  }
};

TEST_F(HostileSettingsTest, EachIsReadKeptAsideOrRefusedAsItMustBe) {
  const std::string sound = SoundFile();
  std::string bookmarks = std::string(kHeader) + std::string(kProgramKeyLine) +
                          std::string(kSoundValues) + "\"Bookmarks\"=hex:";
  constexpr int kManyBookmarks = 40000;
  // 40,000 pairs of "02,00,", with a continuation line after every 20th pair (i = 19, 39, ...);
  // the final "00,00" makes 40,001 pairs, or 80,002 bytes.
  for (int i = 0; i < kManyBookmarks; ++i) bookmarks += i % 20 == 19 ? "02,00,\\\n  " : "02,00,";
  bookmarks += "00,00\n";
  std::string utf16;
  // Each ASCII byte is followed by a zero byte, giving little-endian UTF-16 with no byte-order
  // mark.
  for (char c : sound) utf16 += {c, '\0'};
  const Hostile rows[] = {
      {"truncated in a byte list",
       [](const fs::path& f, const fs::path&) {
         // The file ends on a continuation backslash, so the byte list never ends.
         WriteFile(f, SoundFile() + "\"Bookmarks\"=hex:05,00,\\\n");
       },
       1, true, true},
      {"binary",
       [](const fs::path& f, const fs::path&) {
         std::string bytes;
         // Each byte is the index times 37, wrapped to 8 bits, giving 4096 bytes with no header.
         for (int i = 0; i < 4096; ++i) bytes += static_cast<char>(i * 37);
         WriteFile(f, bytes);
       },
       1, true, true},
      {"UTF-16 without its byte-order mark",
       [utf16](const fs::path& f, const fs::path&) { WriteFile(f, utf16); }, 1, true, true},
      {"300 MB",
       [](const fs::path& f, const fs::path&) {
         WriteFile(f, SoundFile());
         // 300 << 20 is 314,572,800 bytes: the sound text followed by zero bytes.
         fs::resize_file(f, std::uintmax_t{300} << 20);
       },
       1, true, true,
       [](const fs::path& f, const fs::path&) {
         // The kept copy must keep the full size, not a truncated part.
         EXPECT_EQ(fs::file_size(f.string() + ".damaged"), std::uintmax_t{300} << 20);
       }},
      {"a line of 2 MiB",
       [](const fs::path& f, const fs::path&) {
         // A comment line of 2 << 20 = 2,097,152 'x' characters after sound values.
         WriteFile(f, SoundFile() + ";" + std::string(std::size_t{2} << 20, 'x') + "\n");
       },
       1, true, true},
      {"values of the wrong type",
       [](const fs::path& f, const fs::path&) {
         // This file parses, so nothing is kept aside, and the row expects article 2.
         WriteFile(f, std::string(kHeader) + std::string(kProgramKeyLine) +
                          "\"FontName\"=\"Test Face\"\n\"Lesson\"=hex:32,00,00,00\n"
                          "\"Flags\"=hex(4):40,00,14,d1,00,00,00,00\n\"SearchString\"=dword:1\n");
       },
       2, false, true},
      {"40,000 bookmarks",
       [bookmarks](const fs::path& f, const fs::path&) { WriteFile(f, bookmarks); }, 2, false, true,
       [](const fs::path& f, const fs::path&) {
         std::optional<platform::RegistryModel> model = Parsed(f);
         ASSERT_TRUE(model);
         const platform::RegistryKey* key =
             platform::FindRegistryKey(*model, std::string(platform::kCurrentUserRoot) + "\\" +
                                                   std::string(settings::ProgramKey));
         ASSERT_NE(key, nullptr);
         const platform::RegistryEntry* stored =
             platform::FindRegistryEntry(*key, settings::kBookmarks);
         ASSERT_NE(stored, nullptr);
         // (40,000 + 1) × 2 = 80,002 bytes, the same count the file was written with.
         EXPECT_EQ(stored->value.data.size(), (kManyBookmarks + 1) * 2u) << "all written back";
       }},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, 1, false,
       false},
      {"a FIFO",
       [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, 1,
       false, false},
      {"a link to a settings file in another folder",
       [sound](const fs::path& f, const fs::path& e) {
         WriteFile(e / "velmora.reg", sound);
         // The link must be read through to its target, and the save written into the target.
         fs::create_symlink(e / "velmora.reg", f);
       },
       2, false, true,
       [](const fs::path& f, const fs::path& e) {
         EXPECT_TRUE(fs::is_symlink(f)) << "the link stays a link";
         EXPECT_EQ(fs::read_symlink(f), e / "velmora.reg");
         EXPECT_EQ(StoredLesson(e / "velmora.reg"), 2u);
         // Exactly one entry, the target itself, so the save left no temporary or backup file
         // beside it.
         EXPECT_EQ(std::distance(fs::directory_iterator(e), {}), 1) << "nothing left beside";
       }},
      {"a link to a file that holds no settings",
       [](const fs::path& f, const fs::path& e) {
         WriteFile(e / "notes.txt", "my notes\n");
         // Here the link itself is moved aside, and the file it points to is untouched.
         fs::create_symlink(e / "notes.txt", f);
       },
       1, true, true,
       [](const fs::path& f, const fs::path& e) {
         EXPECT_TRUE(fs::is_symlink(f.string() + ".damaged")) << "the link is kept aside";
         EXPECT_EQ(ReadFile(e / "notes.txt"), "my notes\n") << "its target untouched";
         EXPECT_FALSE(fs::is_symlink(f));
       }},
      {"a link to a folder", [](const fs::path& f, const fs::path& e) { fs::create_symlink(e, f); },
       1, true, true,
       [](const fs::path& f, const fs::path& e) {
         EXPECT_TRUE(fs::is_directory(e)) << "the folder stays where it is";
         EXPECT_TRUE(fs::is_symlink(f.string() + ".damaged"));
       }},
  };
  // Rows run in order within one test, which is why Run clears leftovers first.
  for (const Hostile& row : rows) Run(row);
}

// A folder of its own on a small file system, mounted for the test (as root).
class SmallDisk {
 public:
  explicit SmallDisk(const fs::path& folder) : folder_(folder) {
    fs::create_directories(folder_);
    // A 64 KiB tmpfs needs mount privilege; on failure mounted_ stays false and the test skips.
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    // MNT_DETACH detaches the mount even while something still uses it, so remove_all can proceed.
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    fs::remove_all(folder_);
  }
  bool mounted() const { return mounted_; }
  bool MakeReadOnly() {
    // A remount keeps the same size and turns the existing mount read-only.
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
  }

 private:
  fs::path folder_;
  bool mounted_ = false;
};

TEST_F(HostileSettingsTest, ASaveThatCannotBeWrittenIsToldAndLeavesTheOldFileWhole) {
  const fs::path folder = RegistryFile().string() + ".disk";
  const fs::path file = folder / "velmora.reg";
  struct Case {
    const char* what;
    bool readOnly;
  } cases[] = {{"a read-only folder", true}, {"a full disk", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallDisk disk(folder);
    // GTEST_SKIP returns from the whole test body, so the second case is skipped too.
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system is not permitted here";
    Restart();
    ::setenv("VELMORA_REGISTRY", file.c_str(), 1);
    // 16 << 10 = 16,384 dashes, so a rewrite needs room the small disk does not have.
    const std::string sound = SoundFile() + ";" + std::string(16 << 10, '-') + "\n";
    WriteFile(file, sound);
    if (c.readOnly) {
      ASSERT_TRUE(disk.MakeReadOnly());
    } else {
      // 64 KiB cannot fit beside the settings file on a 64 KiB disk, so the write stops when the
      // disk is full.
      WriteFile(folder / "filler", std::string(64 << 10, 'x'));  // as much as fits
    }
    Start();
    EXPECT_EQ(appState.currentArticle, 2);
    // Moving to the next article changes the state, so exit has something new to save.
    Command(resources::kCmdNextArticle);
    Command(resources::kCmdExit);
    EXPECT_TRUE(Told(resources::kMsgSettingsNotSaved));
    EXPECT_EQ(ReadFile(file), sound) << "the old file whole";
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    // Only the settings file and the filler may remain.
    EXPECT_LE(names.size(), 2u) << "no temporary file left";
    ::setenv("VELMORA_REGISTRY", RegistryFile().c_str(), 1);
  }
}

}  // namespace
}  // namespace velmora::test
