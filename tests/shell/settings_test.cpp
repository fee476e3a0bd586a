// The state at start and exit: LoadSettings, SaveSettingsAndQuit and their
// guards, SetCurrentArticle, AllocOrAbort and the device options.
#include "shell/start_and_exit.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/message_box.h"
#include "resources/messages.h"
#include "state/alloc_or_abort.h"
#include "state/app_state.h"
#include "state/settings.h"
#include "state/settings_names.h"
#include "state/settings_store.h"
#include "tests/support/address_space.h"
#include "tests/support/stored_values.h"
#include "view/text_view.h"

namespace velmora::settings {
namespace {

using shell::LoadSettings;
using shell::SaveSettingsAndQuit;

using platform::kRegBinary;
using platform::kRegDword;
using platform::kRegSz;
using test::Bytes;
using test::DwordValue;

// The module path that start-up is expected to store as "Program Path" when no case sets another
// module file name; the first test compares it as UTF-16 bytes with a terminator.
constexpr std::u16string_view kModule = u"/opt/velmora/bin/velmora";

// --- The article view and the bookmarks as start and exit find them --------

platform::Surface* surface = nullptr;

// A real article view whose top row is `topRow`, as the main window holds it.
void GiveArticleView(std::uint16_t topRow = 0) {
  const platform::Rect rect{0, 0, 200, 200};
  // The view is built on the fixture's test surface, so this helper only works between SetUp and
  // TearDown.
  appState.articleView = view::CreateTextView(surface, &rect, appState.fontSettings, 16);
  ASSERT_NE(appState.articleView, nullptr);
  // Exit stores this row as "LastPosition" and then destroys the view, so GiveArticleView(7) makes
  // a later exit write the word 7 and leave articleView null.
  appState.articleView->topRow = topRow;
}

// True when any glyph slot holds a bitmap: start-up fills the slots, exit empties them, and
// ReadProgramValues alone leaves every slot null.
bool GlyphsHeld() {
  return std::any_of(std::begin(appState.glyphs), std::end(appState.glyphs),
                     [](platform::Bitmap* glyph) { return glyph != nullptr; });
}

// TearDown undoes what a test can leave behind, such as a view or loaded settings that no exit
// released, so the next test starts from a cleared state.
class Settings : public ::testing::Test {
 protected:
  // A 200 by 200 surface for the article views that GiveArticleView builds.
  void SetUp() override { surface = platform::headless::CreateTestSurface(200, 200); }
  void TearDown() override {
    // A test whose exit ran has already nulled articleView, so only a view left by a test without
    // an exit, or by a failed assertion, is destroyed here.
    if (appState.articleView != nullptr) view::DestroyTextView(appState.articleView, true);
    appState.articleView = nullptr;
    shell::ReleaseLoadedSettings();  // what a start left loaded without an exit
    platform::headless::DestroyTestSurface(surface);
    SetOutOfMemoryHandler(nullptr);
  }

  // A new process on the same settings file.
  static void Restart() {
    // Loaded settings are released first, then the headless platform and app state are reset; the
    // settings file on disk stays, so the next LoadSettings reads what the last exit wrote.
    shell::ReleaseLoadedSettings();
    platform::headless::ResetAll();
    ResetAppState();
  }

  // A new process on an empty settings file.
  static void StartOver() {
    Restart();
    // Removing the file after the reset gives the next load nothing stored, the case the first
    // test covers.
    std::filesystem::remove(test::RegistryFile());
  }

  // The program's stored values, "Program Path" aside.
  static test::StoredKey StoredProgramValues() {
    // Start-up writes "Program Path" whenever the module file name is known, so it is dropped to
    // keep these comparisons about the values exit writes.
    test::StoredKey values = test::ReadStoredKey(ProgramKey);
    values.erase(std::string(kProgramPath));
    return values;
  }
};

std::u16string FaceName() { return appState.fontSettings.faceName; }
// Reads the pattern as a C string, so it stops at the first zero byte that the load or the test
// put in searchPattern.
std::string Pattern() { return reinterpret_cast<const char*>(appState.searchPattern); }

TEST_F(Settings, WithNothingStoredStartUpUsesDefaultsAndTheFirstExitWritesThem) {
  // Device options are read before the load, as at start; the exit below must then touch only the
  // program key.
  ReadDeviceOptions();
  LoadSettings();
  SetCurrentArticle(0);
  // With no file every value falls back to its default; the article is 1 only because
  // SetCurrentArticle(0) picks the first article when none is set.
  EXPECT_EQ(FaceName(), u"");
  EXPECT_EQ(appState.fontSettings.size, 0);
  EXPECT_EQ(appState.fontSettings.letterBase, 1488);
  EXPECT_EQ(appState.appFlags, 0xD1140040u);
  EXPECT_EQ(appState.currentArticle, 1);
  EXPECT_EQ(appState.lastPosition, 0);
  EXPECT_EQ(Pattern(), "");
  EXPECT_EQ(appState.bookmarkCount, 0);
  EXPECT_FALSE(appState.bookmarkList);

  SaveSettingsAndQuit();
  // The empty font name, zero size, empty pattern and zero position give no value; the default
  // FontAsciiBase and Flags words, the article and an empty bookmark list of one zero 16-bit entry
  // are written.
  test::StoredKey expected = {
      {"Program Path", {kRegSz, test::Utf16(kModule)}},
      {"FontAsciiBase", DwordValue(1488)},
      {"Flags", DwordValue(0xD1140040)},
      {"Lesson", DwordValue(1)},
      {"Bookmarks", {kRegBinary, {0, 0}}},
  };
  EXPECT_EQ(test::ReadStoredKey(ProgramKey), expected);
  EXPECT_FALSE(platform::RegistryKeyExists(DeviceOptionsKey)) << "device options are only read";
  // Exit ends by posting a quit with code 0.
  EXPECT_EQ(platform::headless::PostedQuit(), 0);
}

TEST_F(Settings, DeviceOptionsComeFromTheirOwnKey) {
  struct Case {
    const char* what;
    std::string_view key;
    std::int32_t ignoreActivate, fullScreen, allowSip, menuBarOnBottom, gutter;
  } cases[] = {
      {"stored", DeviceOptionsKey, 1, 1, 0, 1, 6},
      {"stored under the program key instead", ProgramKey, 0, 0, 1, 0, 0},
  };
  // Each case stores the same five values under one key; only the device options key is read, so
  // values under the program key leave the defaults 0, 0, 1, 0, 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    test::Store(c.key, kIgnoreActivate, kRegDword, test::Dword(1));
    test::Store(c.key, kFullScreen, kRegDword, test::Dword(1));
    test::Store(c.key, kAllowSipInHebrewSearch, kRegDword, test::Dword(0));
    test::Store(c.key, kMenuBarOnBottom, kRegDword, test::Dword(1));
    test::Store(c.key, kSurroundingGutter, kRegDword, test::Dword(6));
    // Read alone, without LoadSettings: the menu bar and gutter settings land in appState, the
    // other three in deviceOptions.
    ReadDeviceOptions();
    EXPECT_EQ(deviceOptions.ignoreActivate, c.ignoreActivate);
    EXPECT_EQ(deviceOptions.fullScreen, c.fullScreen);
    EXPECT_EQ(deviceOptions.allowSipInHebrewSearch, c.allowSip);
    EXPECT_EQ(appState.menuBarOnBottom, c.menuBarOnBottom);
    EXPECT_EQ(appState.surroundingGutter, c.gutter);
  }
}

TEST_F(Settings, StoredValuesLoadAsStartUpUsesThem) {
  // Forty units, more than the face name keeps: the load keeps only the first 31, A to Z and then
  // a to e.
  const std::u16string forty = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
  // Each case stores one value and checks how the load takes it: Flags text becomes a number,
  // where 59 is 1*10 + ('a' - '0'); a FontName is cut at 31 units or at its first zero unit, and a
  // lone byte gives no unit; a 50-byte pattern keeps 33 bytes; Lesson and LastPosition keep their
  // low 16 bits, so 65537 gives 1 and 0x10005 gives 5; Lesson 900 and FontAsciiBase 0 pass
  // unchecked.
  struct Case {
    const char* what;
    std::string_view name;
    std::uint32_t type;
    Bytes data;
    void (*check)();
  } cases[] = {
      {"Flags as text 123", kFlags, kRegSz, test::Utf16(u"123"),
       [] { EXPECT_EQ(appState.appFlags, 123u); }},
      {"Flags as empty text", kFlags, kRegSz, test::Utf16(u""),
       [] { EXPECT_EQ(appState.appFlags, 0u); }},
      {"Flags as text 1a", kFlags, kRegSz, test::Utf16(u"1a"),
       [] { EXPECT_EQ(appState.appFlags, 59u); }},
      {"FontName of 40 characters", kFontName, kRegSz, test::Utf16(forty),
       [] { EXPECT_EQ(FaceName(), u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcde"); }},
      {"FontName without terminator", kFontName, kRegSz, test::Utf16(u"Tahoma", false),
       [] { EXPECT_EQ(FaceName(), u"Tahoma"); }},
      {"FontName starting with a zero unit", kFontName, kRegSz, test::Utf16(u"\0x", false),
       [] { EXPECT_EQ(FaceName(), u""); }},
      {"FontName of one byte", kFontName, kRegSz, {'T'}, [] { EXPECT_EQ(FaceName(), u""); }},
      {"SearchString of 50 bytes", kSearchString, kRegBinary, Bytes(50, 'k'),
       [] { EXPECT_EQ(Pattern(), std::string(33, 'k')); }},
      {"Lesson 65537", kLesson, kRegDword, test::Dword(65537),
       [] { EXPECT_EQ(appState.currentArticle, 1); }},
      {"Lesson 0 starts at article 1", kLesson, kRegDword, test::Dword(0),
       [] {
         // Lesson 0 loads as article 0, and SetCurrentArticle(0) then turns it into article 1, as
         // in the first test's start.
         SetCurrentArticle(0);
         EXPECT_EQ(appState.currentArticle, 1);
       }},
      {"Lesson out of the book is kept", kLesson, kRegDword, test::Dword(900),
       [] { EXPECT_EQ(appState.currentArticle, 900); }},
      {"LastPosition keeps its low 16 bits", kLastPosition, kRegDword, test::Dword(0x10005),
       [] { EXPECT_EQ(appState.lastPosition, 5); }},
      {"FontAsciiBase 0 is not corrected", kFontAsciiBase, kRegDword, test::Dword(0),
       [] { EXPECT_EQ(appState.fontSettings.letterBase, 0); }},
      {"FontSize", kFontSize, kRegDword, test::Dword(14),
       [] { EXPECT_EQ(appState.fontSettings.size, 14); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // StartOver runs between cases, so each load sees only its own value and defaults for the
    // rest.
    StartOver();
    test::Store(ProgramKey, c.name, c.type, c.data);
    LoadSettings();
    c.check();
  }
}

TEST_F(Settings, ExitWritesTheStateAndAFreshStartReadsItBack) {
  LoadSettings();
  std::u16string face = u"Frank Ruehl";
  std::copy(face.begin(), face.end(), appState.fontSettings.faceName);
  appState.fontSettings.size = 18;
  appState.fontSettings.letterBase = 224;
  // Five bytes copy the terminator too, and exit stores all five as the binary SearchString.
  std::memcpy(appState.searchPattern, "shlm", 5);
  appState.appFlags = 0x2AAA5A3F;  // bits that nothing interprets among them
  SetCurrentArticle(42);
  GiveArticleView(7);
  SaveSettingsAndQuit();

  // LastPosition is 7 from the view's top row, while lastPosition itself is 0 after
  // SetCurrentArticle(42) changed the article.
  test::StoredKey expected = {
      {"FontName", {kRegSz, test::Utf16(face)}},
      {"SearchString", {kRegBinary, test::Bytes8(std::string_view("shlm\0", 5))}},
      {"FontSize", DwordValue(18)},
      {"FontAsciiBase", DwordValue(224)},
      {"LastPosition", DwordValue(7)},
      {"Flags", DwordValue(0x2AAA5A3F)},
      {"Lesson", DwordValue(42)},
      {"Bookmarks", {kRegBinary, {0, 0}}},
  };
  EXPECT_EQ(StoredProgramValues(), expected);
  EXPECT_EQ(appState.articleView, nullptr);

  // Restart keeps the file, so this load reads back every value the exit wrote.
  Restart();
  LoadSettings();
  EXPECT_EQ(FaceName(), face);
  EXPECT_EQ(appState.fontSettings.size, 18);
  EXPECT_EQ(appState.fontSettings.letterBase, 224);
  EXPECT_EQ(Pattern(), "shlm");
  EXPECT_EQ(appState.appFlags, 0x2AAA5A3Fu);
  EXPECT_EQ(appState.currentArticle, 42);
  EXPECT_EQ(appState.lastPosition, 7);
}

TEST_F(Settings, ExitKeepsWhatItDoesNotWriteAndFlagBitsNothingInterprets) {
  test::Store(ProgramKey, kFlags, kRegDword, test::Dword(0x2AAA5A3F));
  test::Store(ProgramKey, kSearchString, kRegBinary, test::Bytes8(std::string_view("abc\0", 4)));
  test::Store(ProgramKey, kFontName, kRegSz, test::Utf16(u"Tahoma"));
  test::Store(ProgramKey, kFontSize, kRegDword, test::Dword(12));
  test::Store(ProgramKey, kFontAsciiBase, kRegDword, test::Dword(97));
  test::Store(ProgramKey, kLastPosition, kRegDword, test::Dword(30));
  test::StoredKey before = StoredProgramValues();
  LoadSettings();
  // Each field is set to zero or empty; exit writes none of them, so the values stored above must
  // come through unchanged.
  appState.searchPattern[0] = 0;
  appState.fontSettings.faceName[0] = 0;
  appState.fontSettings.size = 0;
  appState.fontSettings.letterBase = 0;
  appState.lastPosition = 0;  // no view: its top row is not known
  SaveSettingsAndQuit();

  test::StoredKey after = StoredProgramValues();
  // Flags, stored as the word 0x2AAA5A3F, is written again with the same word, so every value from
  // before compares equal; values the exit adds are not checked.
  for (const auto& [name, value] : before) EXPECT_EQ(after[name], value) << name;
  Restart();
  LoadSettings();
  EXPECT_EQ(Pattern(), "abc") << "the pattern stored before comes back";
}

TEST_F(Settings, ProgramPathIsWrittenAtStartWhenThePlatformKnowsIt) {
  struct Case {
    std::u16string module;
    std::optional<Bytes> stored;
  } cases[] = {
      {u"/usr/bin/velmora", test::Utf16(u"/usr/bin/velmora")},
      {u"", std::nullopt},
  };
  // The module file name is set after StartOver's reset, and the load alone writes Program Path;
  // an empty name writes no value at all.
  for (const Case& c : cases) {
    StartOver();
    platform::headless::SetModuleFileName(c.module);
    LoadSettings();
    std::optional<platform::RegistryValue> stored =
        platform::RegistryRead(ProgramKey, kProgramPath).value;
    // Maps a stored value to its bytes, so an absent value compares as nullopt.
    EXPECT_EQ(stored ? std::optional(stored->data) : std::nullopt, c.stored);
  }
}

TEST_F(Settings, StartLoadsTheGlyphsAndBookmarksAndExitReleasesThem) {
  // Two 16-bit little-endian entries, 5 and 9, then a zero entry that ends the list, so the load
  // counts 2.
  test::Store(ProgramKey, kBookmarks, kRegBinary, {5, 0, 9, 0, 0, 0});
  LoadSettings();
  EXPECT_TRUE(GlyphsHeld());
  EXPECT_EQ(appState.bookmarkCount, 2);
  GiveArticleView(3);
  // Exit frees the glyphs, the view and the bookmark list, stores the view's top row 3 and writes
  // the bookmarks back byte for byte.
  SaveSettingsAndQuit();
  EXPECT_FALSE(GlyphsHeld());
  EXPECT_EQ(appState.articleView, nullptr);
  EXPECT_FALSE(appState.bookmarkList);
  EXPECT_EQ(platform::RegistryRead(ProgramKey, kLastPosition).value, DwordValue(3));
  EXPECT_EQ(platform::RegistryRead(ProgramKey, kBookmarks).value->data, (Bytes{5, 0, 9, 0, 0, 0}));
}

TEST_F(Settings, SetCurrentArticleResetsThePositionOnlyOnAChange) {
  struct Case {
    std::uint16_t current, position, argument, expectedCurrent, expectedPosition;
  } cases[] = {
      {0, 9, 0, 1, 0},      // no article yet: article 1 at its top
      {5, 9, 0, 5, 9},      // 0 keeps a set article
      {5, 9, 5, 5, 9},      // the same article changes nothing
      {5, 9, 6, 6, 0},      // another article starts at its top
      {5, 9, 900, 900, 0},  // no range check here
  };
  // Each row sets the article and position first, so rows do not depend on each other: argument 0
  // picks article 1 only when none is set, and the position is zeroed only when the article
  // changes.
  for (const Case& c : cases) {
    appState.currentArticle = c.current;
    appState.lastPosition = c.position;
    SetCurrentArticle(c.argument);
    EXPECT_EQ(appState.currentArticle, c.expectedCurrent) << c.current << " <- " << c.argument;
    EXPECT_EQ(appState.lastPosition, c.expectedPosition) << c.current << " <- " << c.argument;
  }
}

TEST_F(Settings, AllocOrAbortGivesABlockOrReportsSavesAndQuits) {
  LoadSettings();
  // With the heap working, the block comes back with no report and no quit.
  void* block = AllocOrAbort(64);
  ASSERT_NE(block, nullptr);
  platform::HeapRelease(block);
  EXPECT_TRUE(platform::headless::MessageBoxCalls().empty());
  EXPECT_FALSE(platform::headless::PostedQuit());

  // This flag word must reach the store, which shows that a failed allocation saves the state
  // before it quits.
  appState.appFlags = 0x40;
  // The next allocation fails: AllocOrAbort then shows the box, saves, posts the quit and returns
  // null to its caller.
  platform::headless::FailHeapAfter(0);
  EXPECT_EQ(AllocOrAbort(64), nullptr);
  ASSERT_EQ(platform::headless::MessageBoxCalls().size(), 1u);
  const platform::headless::MessageBoxCall& box = platform::headless::MessageBoxCalls()[0];
  EXPECT_EQ(box.owner, nullptr);
  EXPECT_EQ(box.text, u"There is not enough memory, aborting");
  EXPECT_EQ(box.caption, u"Error");
  EXPECT_EQ(box.style, platform::kMbIconHand);
  EXPECT_EQ(platform::RegistryRead(ProgramKey, kFlags).value->data, test::Dword(0x40)) << "saved";
  // No bookmarks were stored, yet a value exists: the save writes the empty list.
  EXPECT_TRUE(platform::RegistryRead(ProgramKey, kBookmarks).value) << "bookmarks saved";
  EXPECT_EQ(platform::headless::PostedQuit(), 0);
}

// The heap runs dry at each allocation that start-up makes while reading:
// the exit that follows must leave every stored value as it was, since the
// state then holds defaults for what could not be read ("Flags" stored as
// text in particular, which would be replaced by the default word).
TEST_F(Settings, ALoadCutShortByTheHeapOverwritesNothing) {
  // Rewritten after each StartOver, so every round starts from the same file.
  auto storeAll = [] {
    test::Store(ProgramKey, kFontName, kRegSz, test::Utf16(u"Tahoma"));
    test::Store(ProgramKey, kSearchString, kRegBinary, test::Bytes8(std::string_view("shlm\0", 5)));
    test::Store(ProgramKey, kFlags, kRegSz, test::Utf16(u"305419896"));  // 0x12345678
    test::Store(ProgramKey, kLesson, kRegDword, test::Dword(5));
    test::Store(ProgramKey, kBookmarks, kRegBinary, {5, 0, 9, 0, 0, 0});
  };
  // The allocations start-up makes while reading, in order; allowed counts how many succeed, so
  // round 0 fails at FontName and round 3 at Bookmarks.
  const char* allocations[] = {"FontName", "SearchString", "Flags", "Bookmarks"};
  for (int allowed = 0; allowed < 4; ++allowed) {
    SCOPED_TRACE(allocations[allowed]);
    StartOver();
    storeAll();
    test::StoredKey before = StoredProgramValues();
    platform::headless::FailHeapAfter(allowed);
    LoadSettings();
    // Faults end before the exit, so the exit has memory; only the load that was cut short can
    // keep it from writing.
    platform::headless::ResetHeapFaults();
    SetCurrentArticle(0);
    GiveArticleView();
    SaveSettingsAndQuit();  // the window's destruction after the report

    EXPECT_EQ(StoredProgramValues(), before);
    EXPECT_EQ(appState.articleView, nullptr) << "the view is still released";
    // The failed allocation inside the load reported the shortage as AllocOrAbort does.
    ASSERT_FALSE(platform::headless::MessageBoxCalls().empty());
    EXPECT_EQ(platform::headless::MessageBoxCalls()[0].text, resources::kMsgNotEnoughMemory);
    EXPECT_EQ(platform::headless::PostedQuit(), 0);
  }

  StartOver();  // the same start with memory enough does write
  storeAll();
  LoadSettings();
  SaveSettingsAndQuit();
  // Flags stored as text comes back as a word after a full load and exit.
  EXPECT_EQ(platform::RegistryRead(ProgramKey, kFlags).value, DwordValue(0x12345678));
  EXPECT_EQ(platform::RegistryRead(ProgramKey, kBookmarks).value->data, (Bytes{5, 0, 9, 0, 0, 0}));
}

#if !defined(__SANITIZE_ADDRESS__)
// The heap runs dry inside the store itself (its parse): the same path as a
// failed AllocOrAbort, and the load cut short writes nothing back.
TEST_F(Settings, AHeapThatRunsDryInsideTheStoreTakesTheOutOfMemoryPath) {
  // About 200000 small keys: enough text that parsing it needs far more than the 4 MiB the child
  // is allowed.
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  for (int i = 0; i < 200000; ++i) {
    text += "[HKEY_CURRENT_USER\\Sw\\K" + std::to_string(i) + "]\n\"V\"=dword:1\n";
  }
  std::ofstream(test::RegistryFile(), std::ios::binary) << text;
  // Forked so that the address-space cap and the exhausted heap stay in the child; the parent
  // checks only its exit status and the file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Room for little more than the process has now: the parse cannot fit.
    if (!test::CapAddressSpace(4 << 20)) ::_exit(2);
    LoadSettings();
    // The cap is lifted before the exit, so the exit is not starved; it must still write nothing,
    // because the load failed.
    test::UncapAddressSpace();
    SaveSettingsAndQuit();
    const auto& boxes = platform::headless::MessageBoxCalls();
    // _exit below skips atexit handlers and static destructors in the forked copy of the test
    // process.
    const bool told = !boxes.empty() && boxes[0].text == resources::kMsgNotEnoughMemory;
    ::_exit(told && platform::headless::PostedQuit() == 0 ? 0 : 1);
  }
  // The child's codes: 0 when the box was shown and a quit with code 0 was posted, 1 otherwise, 2
  // when the cap failed.
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream in(test::RegistryFile(), std::ios::binary);
  // The file must match byte for byte what was written before the fork.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), text) << "nothing written back";
}
#endif

TEST_F(Settings, NothingIsWrittenWithoutALoad) {
  appState.appFlags = 0x40;
  // Without a prior LoadSettings, exit writes nothing and does not even create the settings file,
  // yet it still posts the quit.
  SaveSettingsAndQuit();
  EXPECT_FALSE(std::filesystem::exists(test::RegistryFile()));
  EXPECT_EQ(platform::headless::PostedQuit(), 0);
}

TEST_F(Settings, ASecondExitLeavesTheValuesOfTheFirst) {
  test::Store(ProgramKey, kBookmarks, kRegBinary, {5, 0, 9, 0, 0, 0});
  LoadSettings();
  appState.appFlags = 0x40;
  SetCurrentArticle(8);
  // This allocation fails, which runs the first exit and saves article 8 and flags 0x40.
  platform::headless::FailHeapAfter(0);
  EXPECT_EQ(AllocOrAbort(16), nullptr);  // the first exit, on memory exhaustion
  platform::headless::ResetHeapFaults();
  test::StoredKey first = StoredProgramValues();
  EXPECT_EQ(first["Lesson"], DwordValue(8));
  EXPECT_FALSE(appState.bookmarkList) << "freed by the first exit";

  // The state left behind changes before the window is destroyed.
  appState.appFlags = 0x80;
  // These changes come after the first exit; the second exit must not write them, but must still
  // free the view and post the quit.
  SetCurrentArticle(9);
  GiveArticleView();
  SaveSettingsAndQuit();
  EXPECT_EQ(StoredProgramValues(), first);
  // The first exit wrote back the bookmarks that were stored before the load.
  EXPECT_EQ(first["Bookmarks"].data, (Bytes{5, 0, 9, 0, 0, 0}));
  EXPECT_EQ(appState.articleView, nullptr);
  EXPECT_EQ(platform::headless::PostedQuit(), 0);
}

TEST_F(Settings, ReadProgramValuesOnlyReads) {
  test::Store(ProgramKey, kLesson, kRegDword, test::Dword(12));
  test::StoredKey before = test::ReadStoredKey(ProgramKey);
  // Reads the program values without the rest of start-up: no Program Path is written, no glyphs
  // or bookmarks are loaded, and an absent Flags keeps kDefaultAppFlags.
  ReadProgramValues();
  EXPECT_EQ(appState.currentArticle, 12);
  EXPECT_EQ(appState.appFlags, kDefaultAppFlags);
  EXPECT_EQ(test::ReadStoredKey(ProgramKey), before) << "no \"Program Path\" either";
  EXPECT_FALSE(GlyphsHeld());
  EXPECT_EQ(appState.bookmarkCount, 0);
}

}  // namespace
}  // namespace velmora::settings
