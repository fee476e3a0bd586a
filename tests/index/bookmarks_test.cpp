// Bookmarks: the list and its order, the removal question, the stored form,
// the Bookmarks section in front of the index, and the Bookmark command of
// the main window with its check mark.
#include "index/bookmarks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "book/book_format.h"
#include "index/index_view.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "resources/article_count.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"
#include "tests/support/stored_values.h"
#include "tests/support/test_book.h"

namespace velmora::test {
namespace {

namespace headless = platform::headless;
using index::AddBookmark;
using index::IsBookmarked;
using index::LoadBookmarks;
using index::PrependBookmarks;
using index::RemoveBookmark;
using index::SaveBookmarks;
using index::ToggleBookmark;

using Values = std::vector<std::uint16_t>;

// Writes the bytes as the binary Bookmarks value under the program key.
void StoreBookmarks(const Bytes& bytes) {
  Store(settings::ProgramKey, settings::kBookmarks, platform::kRegBinary, bytes);
}

// The stored Bookmarks value, or nothing when it is missing.
std::optional<platform::RegistryValue> StoredBookmarks() {
  return platform::RegistryRead(settings::ProgramKey, settings::kBookmarks).value;
}

// The list in memory with its terminator; nothing without a list.
std::optional<Values> ListWithTerminator() {
  if (!appState.bookmarkList) return std::nullopt;
  const std::uint16_t* list = appState.bookmarkList.get();
  // Reads count + 1 values, so the trailing zero is compared as well.
  return Values(list, list + appState.bookmarkCount + 1);
}

// AddBookmark works on appState.currentArticle, so the article is made current first.
void Bookmark(std::uint16_t article) {
  appState.currentArticle = article;
  AddBookmark();
}

// --- The list ----------------------------------------------------------------

TEST(BookmarkList, KeepsTheOrderOfAddingAndEachArticleOnce) {
  // Adding 3 and 5 again changes nothing: the list stays 5, 3, 9 with a count of 3.
  for (std::uint16_t article : {5, 3, 9, 3, 5}) Bookmark(article);
  EXPECT_EQ(ListWithTerminator(), (Values{5, 3, 9, 0}));
  EXPECT_EQ(appState.bookmarkCount, 3);
  for (std::uint16_t article : {5, 3, 9}) {
    appState.currentArticle = article;
    EXPECT_TRUE(IsBookmarked()) << article;
  }
  appState.currentArticle = 4;
  EXPECT_FALSE(IsBookmarked());
}

// Starting from no list and from a stored lone terminator must both end as {7, 0} after adding 7.
TEST(BookmarkList, AddingStartsFromNoListOrFromATerminatorAlone) {
  for (bool terminatorAlone : {false, true}) {
    SCOPED_TRACE(terminatorAlone);
    index::FreeBookmarks();
    if (terminatorAlone) {
      StoreBookmarks({0, 0});
      LoadBookmarks();
      ASSERT_EQ(ListWithTerminator(), (Values{0}));
    }
    appState.currentArticle = 7;
    EXPECT_FALSE(IsBookmarked());
    AddBookmark();
    EXPECT_EQ(ListWithTerminator(), (Values{7, 0}));
  }
}

// With the first allocation failing, adding 8 leaves {4, 0} and no extra block live.
TEST(BookmarkList, AddingOnADryHeapLeavesTheListAsItWas) {
  Bookmark(4);
  const long blocks = headless::LiveHeapBlocks();
  headless::FailHeapAfter(0);
  Bookmark(8);
  headless::ResetHeapFaults();
  EXPECT_EQ(ListWithTerminator(), (Values{4, 0}));
  EXPECT_EQ(headless::LiveHeapBlocks(), blocks);
}

// Removal takes out every copy of the current article. With no list there is still no list
// afterwards.
TEST(BookmarkList, RemovingDropsEveryOccurrenceOfTheCurrentArticle) {
  const struct {
    const char* name;
    Bytes stored;  // empty: no list
    std::uint16_t current;
    std::optional<Values> after;
  } cases[] = {
      {"Middle", {4, 0, 7, 0, 9, 0, 0, 0}, 7, Values{4, 9, 0}},
      {"StoredTwiceLosesBoth", {4, 0, 7, 0, 4, 0, 9, 0, 0, 0}, 4, Values{7, 9, 0}},
      {"Last", {7, 0, 0, 0}, 7, Values{0}},
      {"NotInTheList", {4, 0, 0, 0}, 7, Values{4, 0}},
      {"NoList", {}, 7, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    index::FreeBookmarks();
    if (!c.stored.empty()) {
      StoreBookmarks(c.stored);
      LoadBookmarks();
    }
    appState.currentArticle = c.current;
    RemoveBookmark();
    EXPECT_EQ(ListWithTerminator(), c.after);
    EXPECT_FALSE(IsBookmarked());
  }
}

// --- The removal question ----------------------------------------------------

TEST(BookmarkToggle, AddsWithoutAsking) {
  appState.currentArticle = 12;
  // An article not yet bookmarked is added with no message box.
  ToggleBookmark(IsBookmarked());
  EXPECT_EQ(ListWithTerminator(), (Values{12, 0}));
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// Yes removes and No keeps, and both ask again at the next removal. Cancel removes but stops the
// question, so the second removal shows no box.
TEST(BookmarkToggle, TheAnswerDecidesAndCancelStopsTheQuestion) {
  const struct {
    const char* name;
    int answer;
    bool kept;
    bool askAgain;
  } cases[] = {
      {"Yes", platform::kIdYes, false, true},
      {"No", platform::kIdNo, true, true},
      {"Cancel", platform::kIdCancel, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from fresh platform and app state, with a main window so the box's owner
    // can be checked.
    headless::ResetAll();
    ResetAppState();
    appState.mainWindow = headless::CreateTestWindow({0, 0, 240, 320});
    for (std::uint16_t article : {3, 6}) Bookmark(article);

    headless::ScriptMessageBoxAnswers({c.answer});
    appState.currentArticle = 3;
    ToggleBookmark(IsBookmarked());
    ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
    const headless::MessageBoxCall& box = headless::MessageBoxCalls()[0];
    EXPECT_EQ(box.owner, appState.mainWindow);
    EXPECT_EQ(box.text, resources::kMsgRemoveBookmark);
    EXPECT_EQ(box.caption, resources::kCaptionBookmark);
    EXPECT_EQ(box.style, platform::kMbYesNoCancel);
    EXPECT_EQ(IsBookmarked(), c.kept);

    // The next removal asks again, unless the reader answered Cancel.
    headless::ScriptMessageBoxAnswers({platform::kIdYes});
    appState.currentArticle = 6;
    ToggleBookmark(IsBookmarked());
    EXPECT_FALSE(IsBookmarked());
    // After Cancel the second removal adds no box, so only one call is recorded.
    EXPECT_EQ(headless::MessageBoxCalls().size(), c.askAgain ? 2u : 1u);
    headless::DestroyTestWindow(appState.mainWindow);
  }
}

// --- The stored form ---------------------------------------------------------

TEST(StoredBookmarks, LoadTakesWholeValuesAndSaveWritesThemTerminated) {
  // Values are stored as little-endian 16-bit pairs; for example, 0x2C, 1 gives 300. An odd last
  // byte is dropped, zeros inside are kept and counted, and a terminator is added when missing.
  // Fewer than two bytes give no list, and no list saves as {0, 0}.
  const struct {
    const char* name;
    std::optional<Bytes> stored;  // nothing: no value
    std::optional<Values> list;   // with its terminator; nothing: no list
    Bytes saved;
  } cases[] = {
      {"Terminated", Bytes{5, 0, 0x2C, 1, 0, 0}, Values{5, 300, 0}, {5, 0, 0x2C, 1, 0, 0}},
      {"Unterminated", Bytes{5, 0, 9, 0}, Values{5, 9, 0}, {5, 0, 9, 0, 0, 0}},
      {"OddUnterminated", Bytes{5, 0, 9, 0, 7}, Values{5, 9, 0}, {5, 0, 9, 0, 0, 0}},
      {"OddTerminated", Bytes{5, 0, 0, 0, 7}, Values{5, 0}, {5, 0, 0, 0}},
      {"ZeroInside", Bytes{5, 0, 0, 0, 9, 0, 0, 0}, Values{5, 0, 9, 0}, {5, 0, 0, 0, 9, 0, 0, 0}},
      {"TerminatorAlone", Bytes{0, 0}, Values{0}, {0, 0}},
      {"OneByte", Bytes{7}, std::nullopt, {0, 0}},
      {"Empty", Bytes{}, std::nullopt, {0, 0}},
      {"NoValue", std::nullopt, std::nullopt, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with no registry file at all.
    std::filesystem::remove(RegistryFile());
    // The key holds another value, so that only "Bookmarks" is missing.
    Store(settings::ProgramKey, settings::kFlags, platform::kRegDword, Dword(0));
    if (c.stored) StoreBookmarks(*c.stored);
    // Blocks are counted before the load, so freeing the list must return to this count.
    const long blocks = headless::LiveHeapBlocks();
    LoadBookmarks();
    EXPECT_EQ(ListWithTerminator(), c.list);
    EXPECT_EQ(appState.bookmarkCount, c.list ? c.list->size() - 1 : 0);
    SaveBookmarks();
    EXPECT_EQ(StoredBookmarks(), (platform::RegistryValue{platform::kRegBinary, c.saved}));
    index::FreeBookmarks();
    EXPECT_EQ(headless::LiveHeapBlocks(), blocks);
  }
}

// With no program key there is no list, the count is 0, and no box is shown.
TEST(StoredBookmarks, NoKeyGivesNoList) {
  LoadBookmarks();
  EXPECT_FALSE(appState.bookmarkList);
  EXPECT_EQ(appState.bookmarkCount, 0);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// Loading frees the list held before, so after one free the live blocks are back to the starting
// count.
TEST(StoredBookmarks, LoadReplacesTheListHeldBefore) {
  const long blocks = headless::LiveHeapBlocks();
  for (std::uint16_t article : {1, 2, 3}) Bookmark(article);
  StoreBookmarks({8, 0, 0, 0});
  LoadBookmarks();
  EXPECT_EQ(ListWithTerminator(), (Values{8, 0}));
  index::FreeBookmarks();
  EXPECT_EQ(headless::LiveHeapBlocks(), blocks);
}

TEST(StoredBookmarks, ADryHeapWhileLoadingEndsTheProgramWithoutAList) {
  // The stored copy, then (unterminated) the list with its terminator.
  for (int allowed : {0, 1}) {
    SCOPED_TRACE(allowed);
    headless::ResetAll();
    ResetAppState();
    StoreBookmarks({5, 0, 9, 0});
    const long blocks = headless::LiveHeapBlocks();
    // Whether the first or the second allocation fails, the result is no list, one
    // not-enough-memory box, and no leaked block.
    headless::FailHeapAfter(allowed);
    LoadBookmarks();
    headless::ResetHeapFaults();
    EXPECT_FALSE(appState.bookmarkList);
    EXPECT_EQ(appState.bookmarkCount, 0);
    ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(headless::MessageBoxCalls()[0].text, resources::kMsgNotEnoughMemory);
    EXPECT_EQ(headless::LiveHeapBlocks(), blocks);
  }
}

// Removing the only bookmark leaves the terminator alone, which saves as {0, 0}. Reloading that
// gives a count of 0 and no Bookmarks section.
TEST(StoredBookmarks, RemovingTheLastStoresTwoZeroBytesAndReloadsEmpty) {
  Bookmark(6);
  RemoveBookmark();
  SaveBookmarks();
  EXPECT_EQ(StoredBookmarks(), (platform::RegistryValue{platform::kRegBinary, {0, 0}}));
  LoadBookmarks();
  EXPECT_EQ(appState.bookmarkCount, 0);
  EXPECT_FALSE(PrependBookmarks({})) << "no Bookmarks section";
}

// --- The Bookmarks section ---------------------------------------------------

constexpr std::uint16_t kHeading = book::kIdHeading | book::kFirstHeadingNumber;

// The entry of article n: its number combined with the article id bit, with the article style and
// indent.
EntrySpec Article(std::uint16_t n, std::string text) {
  return {static_cast<std::uint16_t>(book::kIdArticle | n), book::kArticleEntryStyle,
          book::kArticleIndent, std::move(text)};
}

// A bookmark row of an article without a section above it: its own name.
EntrySpec Bare(std::uint16_t n, const std::string& text) {
  EntrySpec copy = Article(n, text);
  copy.style = index::kBookmarkEntryStyle;
  return copy;
}

// A bookmark row's text: the section's name first in reading order, so last
// in the stored display order.
EntrySpec Copy(std::uint16_t n, const std::string& text, const std::string& section) {
  // The copy's text is the article name, the separator, then the section name.
  EntrySpec copy = Article(n, text + index::kBookmarkSectionSeparator + section);
  copy.style = index::kBookmarkEntryStyle;
  copy.indent = book::kArticleIndent;
  return copy;
}

const EntrySpec kBookmarksHeading{index::kBookmarksHeadingId, index::kBookmarksHeadingStyle,
                                  book::kSectionIndent, index::kBookmarksHeadingText};

// Two sections; the second heading's number bits are those of article 1, and
// article 3 stands one level deeper (its copy still gets level 2).
const std::vector<EntrySpec> kIndexEntries = {
    {kHeading, book::kSectionHeadingStyle, book::kSectionIndent, "abc"},
    Article(1, "de"),
    Article(2, "fgh"),
    {book::kIdHeading | 1, book::kSectionHeadingStyle, book::kSectionIndent, "kl"},
    {book::kIdArticle | 3, book::kArticleEntryStyle, book::kArticleIndent + 1, "i"},
};

// Copies the bytes into a heap block so that PrependBookmarks can take ownership of it.
platform::HeapBuffer ToHeap(const Bytes& bytes) {
  platform::HeapBuffer buffer;
  buffer.data = platform::HeapAllocateArray<std::uint8_t>(bytes.size());
  std::memcpy(buffer.get(), bytes.data(), bytes.size());
  buffer.size = static_cast<std::uint32_t>(bytes.size());
  return buffer;
}

// A buffer that holds nothing gives empty bytes.
Bytes FromHeap(const platform::HeapBuffer& buffer) {
  return buffer ? Bytes(buffer.get(), buffer.get() + buffer.size) : Bytes{};
}

// Rebuilds the list from nothing in the given order.
void SetList(const Values& values) {
  index::FreeBookmarks();
  for (std::uint16_t article : values) Bookmark(article);
}

// The given entries first, followed by kIndexEntries, built as one index record.
Bytes IndexWith(std::vector<EntrySpec> front) {
  front.insert(front.end(), kIndexEntries.begin(), kIndexEntries.end());
  return MakeIndexRecord(front);
}

TEST(BookmarksSection, WithoutAnIndexTheSectionIsTheHeadingAlone) {
  SetList({1});
  // With no index buffer, article 1 matches no entry, so only the Bookmarks heading is returned.
  const Bytes joined = FromHeap(PrependBookmarks({}));
  EXPECT_EQ(joined, (Bytes{0x77, 0x88, 0xC1, 0x01, 'j', 'i', 'y', 'u', 0, 0, 0, 0, 0, 0}));
}

// Rows follow the list order, and each copy is named with the heading above its article. Unknown
// numbers produce no row. The index follows unchanged, and the buffer handed in is freed.
TEST(BookmarksSection, CopiesTheEntriesOfTheBookmarksInFrontOfTheIndex) {
  const Bytes index = MakeIndexRecord(kIndexEntries);
  const long blocks = headless::LiveHeapBlocks();
  const struct {
    const char* name;
    Values list;
    Bytes expected;
  } cases[] = {
      {"OrderOfAdding",
       {3, 1},
       IndexWith({kBookmarksHeading, Copy(3, "i", "kl"), Copy(1, "de", "abc")})},
      // 500 is in no entry; the first heading's number is no article's.
      {"UnknownNumbersProduceNoRow",
       {500, 2, book::kFirstHeadingNumber},
       IndexWith({kBookmarksHeading, Copy(2, "fgh", "abc")})},
      {"NoneFoundLeavesTheHeadingAlone", {500}, IndexWith({kBookmarksHeading})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetList(c.list);
    EXPECT_EQ(FromHeap(PrependBookmarks(ToHeap(index))), c.expected);
    index::FreeBookmarks();
    EXPECT_EQ(headless::LiveHeapBlocks(), blocks) << "the index is freed";
  }
}

// An article listed before any heading has no section to name.
TEST(BookmarksSection, AnArticleBeforeEveryHeadingKeepsItsNameAlone) {
  std::vector<EntrySpec> entries = {Article(7, "x")};
  entries.insert(entries.end(), kIndexEntries.begin(), kIndexEntries.end());
  SetList({7});
  std::vector<EntrySpec> expected = {kBookmarksHeading, Bare(7, "x")};
  expected.insert(expected.end(), entries.begin(), entries.end());
  EXPECT_EQ(FromHeap(PrependBookmarks(ToHeap(MakeIndexRecord(entries)))),
            MakeIndexRecord(expected));
}

TEST(BookmarksSection, WithoutBookmarksTheIndexComesBackUnchanged) {
  const Bytes index = MakeIndexRecord(kIndexEntries);
  for (bool terminatorAlone : {false, true}) {
    SCOPED_TRACE(terminatorAlone);
    // Both the empty list and a lone terminator left by removal must return the very block given,
    // unchanged.
    SetList(terminatorAlone ? Values{2} : Values{});
    if (terminatorAlone) RemoveBookmark();
    platform::HeapBuffer given = ToHeap(index);
    const std::uint8_t* block = given.get();
    platform::HeapBuffer result = PrependBookmarks(std::move(given));
    EXPECT_EQ(result.get(), block);
    EXPECT_EQ(FromHeap(result), index);
    EXPECT_FALSE(PrependBookmarks({})) << "no index and no bookmarks: nothing";
  }
}

// With the heap failing, the given block comes back as it was. A call with no index then gives
// nothing, and clearing the result returns the live blocks to their count.
TEST(BookmarksSection, ADryHeapKeepsTheIndexAlone) {
  const Bytes index = MakeIndexRecord(kIndexEntries);
  SetList({2});
  const long blocks = headless::LiveHeapBlocks();
  platform::HeapBuffer given = ToHeap(index);
  const std::uint8_t* block = given.get();
  headless::FailHeapAfter(0);
  platform::HeapBuffer result = PrependBookmarks(std::move(given));
  EXPECT_FALSE(PrependBookmarks({}));
  headless::ResetHeapFaults();
  EXPECT_EQ(result.get(), block);
  EXPECT_EQ(FromHeap(result), index);
  result = {};
  EXPECT_EQ(headless::LiveHeapBlocks(), blocks);
}

// The walks stop at the last whole entry: a cut index gives no copy of the
// entry it cuts and no byte beyond its size.
TEST(BookmarksSection, ACutIndexIsCopiedUpToItsLastWholeEntry) {
  Bytes index = MakeIndexRecord(kIndexEntries);
  // Cutting the end mark and one more byte leaves article 3 incomplete. Its bookmark gives no row,
  // and the copy ends at heading "kl".
  index.resize(index.size() - book::kEndMarkSize - 1);  // article 3 loses its NUL
  SetList({3, 1});
  const std::vector<EntrySpec> whole(kIndexEntries.begin(), kIndexEntries.end() - 1);
  std::vector<EntrySpec> expected = {kBookmarksHeading, Copy(1, "de", "abc")};
  expected.insert(expected.end(), whole.begin(), whole.end());
  EXPECT_EQ(FromHeap(PrependBookmarks(ToHeap(index))), MakeIndexRecord(expected));
}

// The list view addresses the joined buffer with 16-bit offsets.
TEST(BookmarksSection, AJoinedBufferBeyondSixteenBitOffsetsKeepsTheIndexAlone) {
  // Heading 9 + copy of article 1 ("ab", 7) + the index's entries + end mark 5.
  constexpr std::uint32_t kAround = 9 + 7 + 5;
  // Builds an index whose joined buffer is exactly kMaxIndexBytes or one byte more.
  for (std::uint32_t joinedSize : {index::kMaxIndexBytes, index::kMaxIndexBytes + 1}) {
    SCOPED_TRACE(joinedSize);
    std::vector<EntrySpec> entries = {Article(1, "ab")};
    // The bytes left for the filler entries after the heading, the copy of article 1, the end mark
    // and article 1's own entry.
    std::uint32_t left = joinedSize - kAround - 7;
    for (std::uint16_t n = 2; left > 0; ++n) {
      // Entries are 205 bytes until the end, where the remainder is split so no entry is left too
      // small. For example, 500 gives 205, then 147, then 148.
      const std::uint32_t size = left > 410 ? 205 : (left > 205 ? left / 2 : left);
      entries.push_back(Article(n, std::string(size - book::kEntryHeaderSize - 1, 'b')));
      left -= size;
    }
    const Bytes index = MakeIndexRecord(entries);
    SetList({1});
    const Bytes joined = FromHeap(PrependBookmarks(ToHeap(index)));
    // At the limit the joined buffer has exactly that size and ends with the index. One byte over,
    // the index comes back alone.
    if (joinedSize <= index::kMaxIndexBytes) {
      EXPECT_EQ(joined.size(), joinedSize);
      EXPECT_TRUE(std::equal(index.begin(), index.end(), joined.end() - index.size()));
    } else {
      EXPECT_EQ(joined, index);
    }
  }
}

// --- The Bookmark command ----------------------------------------------------

class BookmarkCommandTest : public ProgramTest {
 protected:
  // Ends a program left running, so that its view and glyphs are freed.
  bool Checked() {
    // With the menu bar at the bottom the Go submenu holds the item; otherwise it is the command
    // bar's menu.
    const platform::MenuHandle menu =
        appState.menuBarOnBottom != 0
            ? platform::MenuBarSubMenu(appState.barWindow, resources::kCmdMenuBarGo)
            : platform::CommandBarGetMenu(appState.barWindow);
    return platform::IsMenuItemChecked(menu, resources::kCmdBookmark);
  }
  // Ends the program and starts it again on the same settings.
  void NextRun() {
    Command(resources::kCmdExit);
    headless::ResetAll();
    ResetAppState();
    Prepare();
    Start();
  }
};

TEST_F(BookmarkCommandTest, TheCheckMarkFollowsTheBookmarkAndTheArticle) {
  // Checked under both menu placements. Next article clears the mark and previous restores it. No
  // keeps the bookmark and Yes removes it, both boxes owned by the main window.
  for (std::uint32_t menuBarOnBottom : {0u, 1u}) {
    SCOPED_TRACE(menuBarOnBottom);
    Restart();
    StoreDeviceOption(settings::kMenuBarOnBottom, menuBarOnBottom);
    Start();
    EXPECT_FALSE(Checked());
    EXPECT_EQ(Command(resources::kCmdBookmark), 0);
    EXPECT_TRUE(Checked());
    Command(resources::kCmdNextArticle);
    EXPECT_FALSE(Checked());
    Command(resources::kCmdPreviousArticle);
    EXPECT_TRUE(Checked());

    headless::ScriptMessageBoxAnswers({platform::kIdNo, platform::kIdYes});
    Command(resources::kCmdBookmark);
    EXPECT_TRUE(Checked()) << "No keeps the bookmark";
    Command(resources::kCmdBookmark);
    EXPECT_FALSE(Checked());
    EXPECT_EQ(headless::MessageBoxCalls().size(), 2u);
    EXPECT_EQ(headless::MessageBoxCalls()[0].owner, window_);
  }
}

// Cancel removes the bookmark and stops the question: the next add and remove show no box. After
// re-adding and restarting, ResetAll in NextRun has cleared the recorded boxes, so a count of one
// shows the new run asked again.
TEST_F(BookmarkCommandTest, CancelStopsTheQuestionUntilTheNextRun) {
  Start();
  Command(resources::kCmdBookmark);
  headless::ScriptMessageBoxAnswers({platform::kIdCancel});
  Command(resources::kCmdBookmark);
  EXPECT_FALSE(Checked());
  Command(resources::kCmdBookmark);
  Command(resources::kCmdBookmark);
  EXPECT_FALSE(Checked());
  EXPECT_EQ(headless::MessageBoxCalls().size(), 1u);

  Command(resources::kCmdBookmark);
  NextRun();
  EXPECT_TRUE(Checked());
  Command(resources::kCmdBookmark);
  EXPECT_EQ(headless::MessageBoxCalls().size(), 1u) << "asked again";
}

TEST_F(BookmarkCommandTest, ExitStoresTheListAndTheNextRunShowsIt) {
  Start();
  Command(resources::kCmdBookmark);
  // From article 1, previous goes to the last article.
  Command(resources::kCmdPreviousArticle);  // the last article
  Command(resources::kCmdBookmark);
  // The low and high bytes of ArticleCount, for the expected little-endian stored value.
  const auto last = static_cast<std::uint8_t>(ArticleCount);
  const auto lastHigh = static_cast<std::uint8_t>(ArticleCount >> 8);

  NextRun();
  // Exit saved article 1 and the last article as little-endian pairs, followed by the terminator.
  EXPECT_EQ(ReadStoredKey(settings::ProgramKey)[std::string(settings::kBookmarks)],
            (platform::RegistryValue{platform::kRegBinary, {1, 0, last, lastHigh, 0, 0}}));
  EXPECT_TRUE(Checked()) << "the last article is bookmarked";
  EXPECT_EQ(ListWithTerminator(), (Values{1, ArticleCount, 0}));

  // Without bookmarks two zero bytes are stored.
  headless::ScriptMessageBoxAnswers({platform::kIdYes});
  Command(resources::kCmdBookmark);
  Command(resources::kCmdNextArticle);
  headless::ScriptMessageBoxAnswers({platform::kIdYes});
  Command(resources::kCmdBookmark);
  Command(resources::kCmdExit);
  EXPECT_EQ(StoredBookmarks(), (platform::RegistryValue{platform::kRegBinary, {0, 0}}));
}

}  // namespace
}  // namespace velmora::test
