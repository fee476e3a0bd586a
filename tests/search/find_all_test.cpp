// Find All on the headless platform: the list of every hit in the walk's
// order, grouped by section, its keys and taps, and a chosen hit shown in
// the main window as Search Again shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "book/book_format.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "resources/article_count.h"
#include "resources/control_ids.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "search/find_all_dialog.h"
#include "search/search_engine.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"
#include "tests/view/view_fixture.h"

namespace velmora::test {
namespace {

namespace headless = platform::headless;
using platform::WindowHandle;
using search::FindAllList;
using search::ListRowKind;

constexpr std::uint8_t kPlain = 0x01;
const std::uint16_t kLast = static_cast<std::uint16_t>(ArticleCount);

// Rows of "ab" and, between them, the lines holding "z".
std::vector<ItemSpec> ArticleWith(std::string heading, int rowsBefore,
                                  std::vector<std::string> lines, int rowsAfter) {
  std::vector<ItemSpec> items{{book::ArticleHeadingStyle, 0, std::move(heading)}};
  items.insert(items.end(), rowsBefore, ItemSpec{kPlain, 0, "ab"});
  for (std::string& line : lines) items.push_back({kPlain, 0, std::move(line)});
  items.insert(items.end(), rowsAfter, ItemSpec{kPlain, 0, "ab"});
  return items;
}

// The view state a shown hit leaves.
struct Shown {
  std::uint16_t article;
  std::uint16_t topRow;
  std::uint16_t highlightStart;
  std::uint16_t highlightEnd;
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* out) {
  *out << "article " << s.article << " topRow " << s.topRow << " highlight " << s.highlightStart
       << ".." << s.highlightEnd;
}

// Six hits of "z": four in article 3 (section S1 with articles 1 to 3), one
// in article 4 (S2), one at the end of article 5 (S3, with the last article).
class FindAllTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    AddArticle(3, ArticleWith("hdthr", 20, {"z ab z", "zz"}, 20));
    AddArticle(4, ArticleWith("hdfou", 5, {"z"}, 40));
    AddArticle(5, ArticleWith("hdfiv", 45, {"az"}, 0));
    const auto heading = [](int p) {
      return static_cast<std::uint16_t>(book::kIdHeading | (book::kFirstHeadingNumber - p));
    };
    const auto article = [](int n) { return static_cast<std::uint16_t>(book::kIdArticle | n); };
    const std::vector<EntrySpec> entries = {
        {heading(0), book::kSectionHeadingStyle, 1, "sa"},
        {article(1), book::kArticleEntryStyle, 2, "cha"},
        {article(2), book::kArticleEntryStyle, 2, "chb"},
        {article(3), book::kArticleEntryStyle, 2, "chc"},
        {heading(4), book::kSectionHeadingStyle, 1, "sb"},
        {article(4), book::kArticleEntryStyle, 2, "chd"},
        {heading(6), book::kSectionHeadingStyle, 1, "sc"},
        {article(5), book::kArticleEntryStyle, 2, "che"},
        {article(kLast), book::kArticleEntryStyle, 2, "chz"},
    };
    AddContent(&book_, book::IndexRecordNumber, MakeIndexRecord(entries));
    Prepare();
    StoreProgramValue(settings::kFontAsciiBase, kLetterBaseStored);
  }

  void AddArticle(int number, const std::vector<ItemSpec>& items) {
    AddContent(&book_, number, MakeParagraphStream(items));
  }

  static void SetPattern(std::string_view pattern) {
    std::fill(std::begin(appState.searchPattern), std::end(appState.searchPattern), 0);
    std::copy(pattern.begin(), pattern.end(), appState.searchPattern);
  }

  Shown State() {
    return {appState.currentArticle, View().topRow, View().highlightStart, View().highlightEnd};
  }

  // Every hit as repeated Search Again shows it from the top of article 1.
  std::vector<Shown> SearchAgainStates(std::size_t count) {
    std::vector<Shown> states;
    for (std::size_t i = 0; i < count; ++i) {
      Command(resources::kCmdSearchAgain);
      states.push_back(State());
    }
    return states;
  }

  // Runs Find All with `script` in the list while it is open.
  void RunList(std::function<void(WindowHandle list)> script) {
    headless::ScriptDialog(resources::kDialogFindAll, std::move(script));
    Command(resources::kCmdFindAll);
  }

  static platform::LResult Press(WindowHandle list, std::uint32_t key) {
    return platform::SendMessage(list, platform::WM_KEYDOWN, key, 0);
  }

  static bool DrewText(std::string_view text, platform::Colour back) {
    const auto& calls = headless::DrawCalls(search::FindAllListState().dc);
    return std::any_of(calls.begin(), calls.end(), [&](const headless::DrawCall& call) {
      return call.kind == headless::DrawKind::kTextInBox && view::DrawnText(call) == text &&
             call.backgroundColour == back;
    });
  }
};

TEST_F(FindAllTest, ListsEveryHitInTheWalksOrderUnderItsSection) {
  Start();
  SetPattern("z");
  const std::vector<Shown> walk = SearchAgainStates(6);
  RunList([&](WindowHandle list) {
    const FindAllList& state = search::FindAllListState();
    ASSERT_EQ(state.found.hitCount, 6u);
    std::vector<Shown> listed;
    for (std::uint32_t i = 0; i < 6; ++i) {
      const search::FoundHit& hit = state.found.hits[i];
      listed.push_back({hit.article, 0, static_cast<std::uint16_t>(hit.offset - hit.length + 1),
                        static_cast<std::uint16_t>(hit.offset + 1)});
    }
    std::vector<Shown> expected = walk;
    for (Shown& s : expected) s.topRow = 0;
    EXPECT_EQ(listed, expected);

    struct Row {
      ListRowKind kind;
      std::string name;  // a section's heading
      std::uint32_t count;
    };
    const Row rows[] = {{ListRowKind::kTotal, "", 6},     {ListRowKind::kSection, "sa", 4},
                        {ListRowKind::kHit, "", 0},       {ListRowKind::kHit, "", 0},
                        {ListRowKind::kHit, "", 0},       {ListRowKind::kHit, "", 0},
                        {ListRowKind::kSection, "sb", 1}, {ListRowKind::kHit, "", 0},
                        {ListRowKind::kSection, "sc", 1}, {ListRowKind::kHit, "", 0},
                        {ListRowKind::kNone, "", 0}};
    std::uint32_t hit = 0;
    for (std::uint32_t r = 0; r < std::size(rows); ++r) {
      SCOPED_TRACE(r);
      const search::ListRow row = search::RowAt(state, r);
      ASSERT_EQ(row.kind, rows[r].kind);
      if (row.kind == ListRowKind::kHit) {
        EXPECT_EQ(row.hit, hit);
        EXPECT_EQ(search::RowOfHit(state, hit++), r);
      }
      if (row.kind == ListRowKind::kSection) {
        const search::HitSection& section = state.found.sections[row.section];
        const auto name = search::EntryText(state.found, section.heading);
        EXPECT_EQ(std::string(name.begin(), name.end()), rows[r].name);
        EXPECT_EQ(section.hitCount, rows[r].count);
      }
    }
    // The total in the caption and the top row; names, counts and marked hits.
    EXPECT_EQ(headless::DescribeWindow(list)->text, u"Find All: 6 hits");
    EXPECT_TRUE(DrewText("6 hits", platform::kColourWhite));
    EXPECT_TRUE(DrewText("sa", platform::kColourWhite));
    EXPECT_TRUE(DrewText("4", platform::kColourWhite));
    EXPECT_TRUE(DrewText("chc", search::kListCursorColour));
    EXPECT_TRUE(DrewText("z", platform::kColourYellow));
  });
  ASSERT_EQ(headless::DialogRuns().size(), 1u);
  EXPECT_EQ(headless::DialogRuns()[0].owner, window_);
}

TEST_F(FindAllTest, ChoosingARowShowsItsHitAsSearchAgainDoesAndSearchAgainGoesOn) {
  Start();
  SetPattern("z");
  const std::vector<Shown> walk = SearchAgainStates(7);  // the seventh wraps to the first
  for (std::uint32_t target = 0; target < 6; ++target) {
    SCOPED_TRACE(target);
    RunList([&](WindowHandle list) {
      Press(list, platform::VK_HOME);
      for (std::uint32_t i = 0; i < target; ++i) Press(list, platform::VK_DOWN);
      Press(list, platform::VK_RETURN);
    });
    EXPECT_EQ(State(), walk[target]);
    Command(resources::kCmdSearchAgain);
    EXPECT_EQ(State(), walk[target + 1]);
  }
}

TEST_F(FindAllTest, KeysMoveTheCursorWithinViewAndATapChoosesItsRow) {
  Start();
  SetPattern("z");
  const std::vector<Shown> walk = SearchAgainStates(6);
  RunList([&](WindowHandle list) {
    const FindAllList& state = search::FindAllListState();
    const auto inView = [&] {
      return state.cursorRow >= state.topRow &&
             state.cursorRow < state.topRow + search::RowsShown(state);
    };
    // The cursor starts on the first hit, below the total and its section.
    EXPECT_EQ(state.cursorRow, 2u);
    Press(list, platform::VK_END);
    EXPECT_EQ(search::CursorHit(state), 5u);
    EXPECT_TRUE(inView());
    Press(list, platform::VK_UP);
    EXPECT_EQ(search::CursorHit(state), 4u);
    Press(list, platform::VK_PRIOR);
    EXPECT_TRUE(inView());
    Press(list, platform::VK_HOME);
    EXPECT_EQ(search::CursorHit(state), 0u);
    EXPECT_EQ(state.topRow, 0u);
    Press(list, platform::VK_NEXT);
    EXPECT_TRUE(inView());
    EXPECT_EQ(Press(list, platform::VK_LEFT), 0);
    // The third hit's row: below the total, the section and two hits.
    Press(list, platform::VK_HOME);
    const std::int32_t y = state.rect.top + 4 * state.rowHeight + state.rowHeight / 2;
    platform::SendMessage(list, platform::WM_LBUTTONDOWN, 0,
                          platform::MakeLParam(static_cast<std::uint16_t>(state.rect.right / 2),
                                               static_cast<std::uint16_t>(y)));
  });
  EXPECT_EQ(State(), walk[2]);
}

// The hit is drawn over its own letters in the context's run, also when
// the Reverse option turns the runs of Unicode letters round: the "d" of
// each heading ("hdthr", "hdfou", "hdfiv") stands second from one end.
TEST_F(FindAllTest, MarksTheHitOverItsLettersInTheContext) {
  Start();
  SetPattern("d");
  appState.fontSettings.letterBase = kLetterBaseUnicode;
  for (const bool reverse : {false, true}) {
    SCOPED_TRACE(reverse);
    appState.appFlags =
        reverse ? (appState.appFlags | ReverseOption) : (appState.appFlags & ~ReverseOption);
    RunList([](WindowHandle) {
      const auto& calls = headless::DrawCalls(search::FindAllListState().dc);
      int checked = 0;
      for (std::size_t i = 1; i < calls.size(); ++i) {
        const headless::DrawCall& hit = calls[i];
        if (hit.backgroundColour != platform::kColourYellow) continue;
        const headless::DrawCall& run = calls[i - 1];
        const std::int32_t unit =
            (run.box.right - run.box.left) / static_cast<std::int32_t>(run.text.size());
        const auto at = static_cast<std::size_t>((hit.box.left - run.box.left) / unit);
        EXPECT_EQ(run.text.substr(at, hit.text.size()), hit.text) << view::DrawnText(run);
        ++checked;
      }
      EXPECT_EQ(checked, 3);
    });
  }
}

// More rows than a 16-bit thumb position reaches: the scroll bar shows the
// list scaled, and dragging its thumb to the end reaches the last rows.
TEST_F(FindAllTest, TheScrollBarReachesTheEndOfAVeryLongList) {
  for (int article : {6, 7, 8}) {
    AddArticle(article, ArticleWith("hd", 0, {std::string(12000, 'y')}, 0));
  }
  Prepare();
  Start();
  SetPattern("y");
  RunList([](WindowHandle list) {
    const FindAllList& state = search::FindAllListState();
    ASSERT_EQ(state.found.hitCount, 36000u);
    const platform::ScrollBarState bar = *headless::ScrollBarOf(list);
    EXPECT_LE(bar.maximum, 0x7FFF);
    platform::SendMessage(
        list, platform::WM_VSCROLL,
        platform::MakeWParam(platform::SB_THUMBTRACK, static_cast<std::uint16_t>(bar.maximum)), 0);
    EXPECT_EQ(state.topRow, state.lastTopRow);
    EXPECT_EQ(headless::ScrollBarOf(list)->position, bar.maximum);
  });
}

TEST_F(FindAllTest, EscapeAndASectionsRowChangeNothing) {
  Start();
  SetPattern("z");
  const Shown before = State();
  RunList([](WindowHandle list) {
    const FindAllList& state = search::FindAllListState();
    // The first section's row.
    platform::SendMessage(
        list, platform::WM_LBUTTONDOWN, 0,
        platform::MakeLParam(10, static_cast<std::uint16_t>(state.rect.top + state.rowHeight + 1)));
    EXPECT_TRUE(headless::IsLiveWindow(list));
    platform::SendMessage(list, platform::WM_COMMAND, platform::IDCANCEL, 0);
  });
  EXPECT_EQ(State(), before);
}

TEST_F(FindAllTest, APatternWithNoHitSaysNotFoundAndOpensNoList) {
  Start();
  SetPattern("zzz");
  Command(resources::kCmdFindAll);
  ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
  EXPECT_EQ(headless::MessageBoxCalls()[0].text, resources::kMsgNotFound);
  EXPECT_EQ(headless::MessageBoxCalls()[0].owner, window_);
  EXPECT_TRUE(headless::DialogRuns().empty());
}

TEST_F(FindAllTest, TheSearchDialogsAllButtonListsTheTypedPattern) {
  Start();
  // Not found: the dialog stays open with its text, as after OK.
  headless::ScriptDialog(resources::kDialogSearch, [](WindowHandle dialog) {
    headless::TypeIntoEdit(dialog, resources::kIdcSearchText, u"zzz");
    headless::ClickControl(dialog, resources::kIdcSearchAll);
    EXPECT_TRUE(headless::IsLiveWindow(dialog));
    ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
    EXPECT_EQ(headless::MessageBoxCalls()[0].owner, dialog);
    // Typing replaces the selected text; All then lists its hits.
    headless::TypeIntoEdit(dialog, resources::kIdcSearchText, u"z");
    headless::ClickControl(dialog, resources::kIdcSearchAll);
  });
  std::uint32_t listed = 0;
  headless::ScriptDialog(resources::kDialogFindAll,
                         [&](WindowHandle) { listed = search::FindAllListState().found.hitCount; });
  Command(resources::kCmdSearch);
  EXPECT_EQ(listed, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(appState.searchPattern)), "z");
  // The search dialog closed before the list opened, owned by the main window.
  ASSERT_EQ(headless::DialogRuns().size(), 2u);
  EXPECT_EQ(headless::DialogRuns()[0].templateId, resources::kDialogSearch);
  EXPECT_EQ(headless::DialogRuns()[1].templateId, resources::kDialogFindAll);
  EXPECT_EQ(headless::DialogRuns()[1].owner, window_);
}

}  // namespace
}  // namespace velmora::test
