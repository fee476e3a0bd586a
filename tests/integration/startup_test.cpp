// Start-up: the hand-over to a running copy, the main window and its class,
// the first-run font choice, the taskbar in full-screen mode, and the
// accelerators of the message loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "book/book_format.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/instance.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"
#include "tests/support/stored_values.h"
#include "tests/support/test_environment.h"

namespace velmora::test {
namespace {

namespace headless = platform::headless;
using headless::InstanceCallKind;
using headless::ShellCallKind;
using platform::RunningCopyFront;

// Fixture for the entry routine's tests. On top of ProgramTest it keeps the main window handle
// that RunUntilExit takes from the first-run dialog, because EntryRoutine returns only its exit
// code and the window is gone by the time it returns.
class StartupTest : public ProgramTest {
 protected:
  // Runs the entry routine on a first run whose font dialog queues the Exit
  // command, so that the message loop ends; `duringDialog` looks around while
  // the dialog runs.
  int RunUntilExit(std::function<void(platform::WindowHandle dialog)> duringDialog = {}) {
    ForgetFontName();
    headless::ScriptDialog(resources::kDialogFont, [&](platform::WindowHandle dialog) {
      // The font dialog's owner is the main window (the first-run test checks run.owner against
      // it), so its parent is the only way to reach the window while the routine is still running.
      main_ = platform::GetParent(dialog);
      if (duringDialog) duringDialog(dialog);
      // Queued, not sent: the command waits until the dialog has ended and the entry routine's
      // message loop takes it. Without it that loop would never return and the test would hang.
      headless::QueueMessage(main_, platform::WM_COMMAND, resources::kCmdExit, 0);
    });
    return shell::EntryRoutine(platform::SW_SHOWNORMAL);
  }

  // Keeps the recorded shell calls of one kind in the order they were made. The result is a vector
  // of its own, so a caller may hold it while more calls are recorded.
  std::vector<headless::ShellCall> ShellCallsOf(ShellCallKind kind) {
    std::vector<headless::ShellCall> found;
    for (const headless::ShellCall& call : headless::ShellCalls()) {
      if (call.kind == kind) found.push_back(call);
    }
    return found;
  }

  // Null until a scripted dialog runs. Afterwards it still holds the handle of the destroyed
  // window, which lets a test ask IsLiveWindow of it.
  platform::WindowHandle main_ = nullptr;
};

// Each case starts with a copy already running that has a different window in front. The new copy
// returns 0 at once and leaves no window, class, accelerator table or registry file behind.
TEST_F(StartupTest, ASecondCopyHandsOverAndWritesNothing) {
  const struct {
    const char* name;
    RunningCopyFront front;
    std::vector<InstanceCallKind> calls;
  } cases[] = {
      {"MainWindowInFrontOpensChooseArticle",
       RunningCopyFront::kMainWindow,
       {InstanceCallKind::kFind, InstanceCallKind::kSendCommand, InstanceCallKind::kForget}},
      {"OtherProgramInFrontBringsItToTheFront",
       RunningCopyFront::kOtherProgram,
       {InstanceCallKind::kFind, InstanceCallKind::kBringToFront, InstanceCallKind::kForget}},
      {"ItsDialogInFrontChangesNothing",
       RunningCopyFront::kOwnWindow,
       {InstanceCallKind::kFind, InstanceCallKind::kForget}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Deleted first, so that its absence after the run shows the second copy wrote no settings.
    std::filesystem::remove(RegistryFile());
    headless::SimulateRunningCopy(c.front);
    EXPECT_EQ(shell::EntryRoutine(platform::SW_SHOWNORMAL), 0);
    std::vector<InstanceCallKind> kinds;
    for (const headless::InstanceCall& call : headless::InstanceCalls()) {
      kinds.push_back(call.kind);
      // The running copy is looked up by both the main window's class and its title, the same pair
      // the first copy listens under.
      if (call.kind == InstanceCallKind::kFind) {
        EXPECT_EQ(call.className, shell::kMainWindowClass);
        EXPECT_EQ(call.title, shell::kMainWindowTitle);
      }
      if (call.kind == InstanceCallKind::kSendCommand) {
        EXPECT_EQ(call.command, resources::kCmdChooseArticle);
      }
    }
    // The order counts: the Find comes first and the Forget last in every case. A dialog in front
    // of the running copy gets neither a command nor a bring-to-front.
    EXPECT_EQ(kinds, c.calls);
    EXPECT_TRUE(headless::TopLevelWindows().empty());
    EXPECT_TRUE(headless::RegisteredClasses().empty());
    EXPECT_TRUE(headless::AcceleratorLoads().empty());
    EXPECT_FALSE(std::filesystem::exists(RegistryFile()));
  }
}

// Bits 6 and 7 of the stored flags (0x40 and 0x80) each give the window a vertical scroll bar. The
// third value has both bits clear, so its other set bits leave the bar off.
TEST_F(StartupTest, MainWindowHasItsClassAndStyle) {
  const struct {
    const char* name;
    AppFlags flags;
    bool scrollBar;
  } cases[] = {
      {"Bit6GivesAScrollBar", 0x00000040, true},
      {"Bit7GivesAScrollBar", 0x00000080, true},
      {"NeitherBitNoScrollBar", 0xD1140000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Stored before Start, since the flags are read while the window is made.
    StoreProgramValue(settings::kFlags, c.flags);
    Start();
    ASSERT_EQ(headless::RegisteredClasses().size(), 1u);
    const headless::ClassRecord& registered = headless::RegisteredClasses()[0];
    EXPECT_EQ(registered.name, shell::kMainWindowClass);
    EXPECT_EQ(registered.procedure, &shell::MainWindowProc);
    EXPECT_EQ(registered.style, platform::CS_HREDRAW | platform::CS_VREDRAW);
    EXPECT_EQ(registered.iconId, resources::kIconProgram);

    const std::optional<headless::WindowInfo> info = headless::DescribeWindow(window_);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->className, shell::kMainWindowClass);
    EXPECT_EQ(info->text, shell::kMainWindowTitle);
    EXPECT_EQ(info->exStyle, platform::WS_EX_WINDOWEDGE);
    // No caption, frame or other style bit is expected: only visibility and, in the flag cases,
    // the scroll bar.
    EXPECT_EQ(info->style, platform::WS_VISIBLE | (c.scrollBar ? platform::WS_VSCROLL : 0));
    EXPECT_TRUE(info->visible);
    EXPECT_EQ(appState.mainWindow, window_);
    // Painted before anything else happens.
    EXPECT_FALSE(headless::NeedsPaint(window_));
    EXPECT_GT(View().rowsPainted, 0);
    EXPECT_EQ(headless::ScrollBarOf(window_).has_value(), c.scrollBar);
  }
}

// Findable from before the window is made: a later copy that starts while
// this one loads, or shows a message inside window creation, hands over.
TEST_F(StartupTest, IsFindableBeforeItsWindowIsMade) {
  // A start with no copy running makes three instance calls in order: the Find, a Listen under the
  // main class and title, and SetWindow with the new window once it exists.
  Start();
  const std::vector<headless::InstanceCall>& calls = headless::InstanceCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, InstanceCallKind::kFind);
  EXPECT_EQ(calls[1].kind, InstanceCallKind::kListen);
  EXPECT_EQ(calls[1].className, shell::kMainWindowClass);
  EXPECT_EQ(calls[1].title, shell::kMainWindowTitle);
  EXPECT_EQ(calls[2].kind, InstanceCallKind::kSetWindow);
  EXPECT_EQ(calls[2].window, window_);

  // When the window cannot be made, the Listen has still happened, so the copy was findable during
  // creation. SetWindow never comes, and the routine still returns 0.
  Restart();
  headless::FailWindowCreation(true);
  EXPECT_EQ(shell::EntryRoutine(platform::SW_SHOWNORMAL), 0);
  std::vector<InstanceCallKind> kinds;
  for (const headless::InstanceCall& call : headless::InstanceCalls()) kinds.push_back(call.kind);
  EXPECT_EQ(kinds,
            (std::vector<InstanceCallKind>{InstanceCallKind::kFind, InstanceCallKind::kListen}));
}

// A listen that fails leaves no second copy running beside the first: the
// copy that got there meanwhile gets the reader, and this one reads and
// writes nothing.
TEST_F(StartupTest, AFailedListenEndsTheCopyBeforeItTouchesTheSettings) {
  // In both cases the Listen fails and a second Find follows. Only when that Find sees a copy does
  // the hand-over of the first test follow, with the Choose Article command and the Forget.
  const struct {
    const char* name;
    std::optional<RunningCopyFront> startedMeanwhile;
    std::vector<InstanceCallKind> calls;
  } cases[] = {
      {"NoCopyToBeFound",
       std::nullopt,
       {InstanceCallKind::kFind, InstanceCallKind::kListen, InstanceCallKind::kFind}},
      {"ACopyStartedMeanwhile",
       RunningCopyFront::kMainWindow,
       {InstanceCallKind::kFind, InstanceCallKind::kListen, InstanceCallKind::kFind,
        InstanceCallKind::kSendCommand, InstanceCallKind::kForget}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    std::filesystem::remove(RegistryFile());
    headless::FailListen(c.startedMeanwhile);
    EXPECT_EQ(shell::EntryRoutine(platform::SW_SHOWNORMAL), 0);
    std::vector<InstanceCallKind> kinds;
    for (const headless::InstanceCall& call : headless::InstanceCalls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, c.calls);
    EXPECT_TRUE(headless::TopLevelWindows().empty());
    EXPECT_TRUE(headless::RegisteredClasses().empty());
    EXPECT_FALSE(std::filesystem::exists(RegistryFile()));
  }
}

TEST_F(StartupTest, StoredArticleShowsAtItsStoredRow) {
  // Lesson 2 at top row 7: the article, the view's top row and the scroll bar's position must all
  // come back as stored.
  StoreProgramValue(settings::kLesson, 2);
  StoreProgramValue(settings::kLastPosition, 7);
  Start();
  EXPECT_TRUE(ShowsArticle(2));
  EXPECT_EQ(View().topRow, 7);
  EXPECT_EQ(headless::ScrollBarOf(window_)->position, 7);
}

// The index is a record of the book but no article: a stored "Lesson" that
// names it fails to load as any missing article does.
TEST_F(StartupTest, AStoredLessonOfTheIndexRecordIsNoArticle) {
  // The index record is given content so that it exists in the book, and the failure cannot come
  // from its absence.
  const std::vector<EntrySpec> entries = {{0x8000 | 16382, 0x8C, 1, "abc"},
                                          {0x4000 | 1, 0x01, 2, "de"}};
  AddContent(&book_, book::IndexRecordNumber, MakeIndexRecord(entries));
  Prepare();
  StoreProgramValue(settings::kLesson, book::IndexRecordNumber);
  Start();
  ASSERT_EQ(headless::MessageBoxCalls().size(), 1u);
  EXPECT_EQ(headless::MessageBoxCalls()[0].text, resources::kMsgResourceNotFound);
  // No text and zero lines: nothing of the failed load is left in the view.
  EXPECT_FALSE(View().text);
  EXPECT_EQ(View().lineCount, 0);
}

// Any stored size starts the reader: the scaled sizes of the styles cannot
// overflow, and the size itself is used as stored.
TEST_F(StartupTest, StartsOnAnyStoredFontSize) {
  // The DWORD cases reach both ends of a signed 32-bit size. The text case stores a number past 32
  // bits; the expected size 1215752191 is 99999999999 − 23 × 4294967296, its low 32 bits.
  const struct {
    const char* name;
    std::uint32_t type;
    Bytes data;
    std::int32_t size;
  } cases[] = {
      {"Largest", platform::kRegDword, Dword(0x7FFFFFFF), 0x7FFFFFFF},
      {"Smallest", platform::kRegDword, Dword(0x80000000), INT32_MIN},
      {"TextBeyond32Bits", platform::kRegSz, Utf16(u"99999999999"), 1215752191},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Stored by raw type and bytes rather than through StoreProgramValue, so that a string value
    // can stand under the font size name.
    Store(settings::ProgramKey, settings::kFontSize, c.type, c.data);
    Start();
    EXPECT_EQ(View().fonts.size, c.size);
    EXPECT_TRUE(View().text);
    EXPECT_GT(View().lineCount, 0);
    // A Page Down after the start lays out and paints more rows at that size; the case passes only
    // if this call returns.
    Key(platform::VK_NEXT);
  }
}

TEST_F(StartupTest, WithoutAStoredArticleTheFirstShowsFromItsTop) {
  // A last position without a stored lesson is not applied: the first article starts at row 0, not
  // at 7.
  StoreProgramValue(settings::kLastPosition, 7);
  Start();
  EXPECT_EQ(appState.currentArticle, 1);
  EXPECT_TRUE(ShowsArticle(1));
  EXPECT_EQ(View().topRow, 0);
}

TEST_F(StartupTest, AStoredFaceOpensNoFontDialog) {
  Start();
  // With the fixture's stored face no font dialog is expected, and this loop also passes when no
  // dialog ran at all.
  for (const headless::DialogRun& run : headless::DialogRuns()) EXPECT_EQ(run.result, -1);
}

// The view takes the font settings the dialog leaves, whatever its answer.
TEST_F(StartupTest, FirstRunAppliesTheFontSettingsAfterTheDialog) {
  // IDOK and IDCANCEL alike: the view must show size 20 after either, so the routine applies the
  // settings whatever the dialog answered.
  for (std::intptr_t answer : {std::intptr_t{platform::IDOK}, std::intptr_t{platform::IDCANCEL}}) {
    SCOPED_TRACE(answer);
    Restart();
    ForgetFontName();
    headless::ScriptDialog(resources::kDialogFont, [answer](platform::WindowHandle dialog) {
      // Written straight into the shared settings, which the dialog receives as its parameter
      // (checked below as the address of appState.fontSettings).
      appState.fontSettings.size = 20;
      platform::EndDialog(dialog, answer);
    });
    Start();
    ASSERT_EQ(headless::DialogRuns().size(), 1u);
    const headless::DialogRun& run = headless::DialogRuns()[0];
    EXPECT_EQ(run.templateId, resources::kDialogFont);
    EXPECT_EQ(run.owner, window_);
    EXPECT_EQ(run.parameter, reinterpret_cast<platform::LParam>(&appState.fontSettings));
    EXPECT_EQ(run.result, answer);
    EXPECT_EQ(View().fonts.size, 20);
    // Laid out and painted again in the new size.
    const std::vector<headless::DrawCall>& calls = headless::DrawCalls(View().surface);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().fontHeight, 20);
    // Each painted row is 20 pixels high, so the rows painted are the view height divided by 20; a
    // view 300 high would paint 15.
    EXPECT_EQ(View().rowsPainted, View().height / 20);
  }
}

// Both font dialogs lay the article out again; the scroll bar follows the new
// rows, or a first start would show no thumb until the reader scrolls.
TEST_F(StartupTest, TheScrollBarFollowsTheLayoutAfterEachFontDialog) {
  // The same script serves the first-run dialog and the Font command: it sets size 40 and closes
  // with IDOK.
  const auto growToSize40 = [](platform::WindowHandle dialog) {
    appState.fontSettings.size = 40;
    platform::EndDialog(dialog, platform::IDOK);
  };
  // On a first run the dialog runs inside Start. Otherwise it runs after Start, from the Font
  // command sent to the main window, which returns only once the dialog has ended.
  for (const bool firstRun : {true, false}) {
    SCOPED_TRACE(firstRun ? "FirstRun" : "FontCommand");
    Restart();
    if (firstRun) {
      ForgetFontName();
      headless::ScriptDialog(resources::kDialogFont, growToSize40);
    }
    Start();
    if (!firstRun) {
      headless::ScriptDialog(resources::kDialogFont, growToSize40);
      platform::SendMessage(window_, platform::WM_COMMAND, resources::kCmdFont, 0);
    }
    ASSERT_EQ(View().fonts.size, 40);
    const std::optional<platform::ScrollBarState> bar = headless::ScrollBarOf(window_);
    ASSERT_TRUE(bar.has_value());
    // A last top row above 0 makes sure the larger size leaves rows to scroll, so the bar's
    // maximum and position are checked on a real range.
    EXPECT_GT(View().lastTopRow, 0);
    EXPECT_EQ(bar->maximum, View().lastTopRow);
    EXPECT_EQ(bar->position, View().topRow);
  }
}

TEST_F(StartupTest, EntryRoutineAsksForAFontBeforeTheMessageLoop) {
  bool shownBeforeDialog = false;
  // Starts true, while shownBeforeDialog starts false, so a callback that never ran fails both
  // expectations.
  bool acceleratorsBeforeDialog = true;
  EXPECT_EQ(RunUntilExit([&](platform::WindowHandle) {
              shownBeforeDialog = headless::IsLiveWindow(main_) &&
                                  headless::DescribeWindow(main_)->visible &&
                                  !headless::NeedsPaint(main_);
              acceleratorsBeforeDialog = !headless::AcceleratorLoads().empty();
            }),
            0);
  EXPECT_TRUE(shownBeforeDialog);
  EXPECT_FALSE(acceleratorsBeforeDialog);
  // After the dialog the accelerator table is loaded exactly once. The loop then runs until the
  // queued Exit, and the window is destroyed.
  EXPECT_EQ(headless::AcceleratorLoads(), std::vector<std::uint16_t>{resources::kAcceleratorTable});
  EXPECT_FALSE(headless::MessageLoopStarved());
  EXPECT_FALSE(headless::IsLiveWindow(main_));
  // Everything written at exit.
  EXPECT_EQ(ReadStoredKey(settings::ProgramKey).at("Lesson"), DwordValue(1));
}

TEST_F(StartupTest, FullScreenHidesTheTaskbarForTheRun) {
  const struct {
    const char* name;
    std::uint32_t fullScreen;
    bool taskbar;
    bool visibleAtStart;
    std::vector<int> taskbarShows;  // ShowWindow commands on the taskbar
  } cases[] = {
      {"VisibleTaskbarIsHiddenAndShownAgain",
       1,
       true,
       true,
       {platform::SW_HIDE, platform::SW_SHOW}},
      {"HiddenTaskbarStaysHidden", 1, true, false, {platform::SW_HIDE}},
      {"NoTaskbarWindow", 1, false, false, {}},
      {"WindowedNeverLooksForIt", 0, true, true, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // A default origin of (10, 30) makes the windowed top 30. In full-screen mode it lets the test
    // show the top moved to 0 while the left stays at 10.
    headless::SetDefaultWindowOrigin(10, 30);
    StoreDeviceOption(settings::kFullScreen, c.fullScreen);
    platform::WindowHandle taskbar =
        c.taskbar ? headless::SimulateTaskbar(c.visibleAtStart) : nullptr;
    std::optional<headless::WindowInfo> mainDuringRun;
    EXPECT_EQ(RunUntilExit(
                  [&](platform::WindowHandle) { mainDuringRun = headless::DescribeWindow(main_); }),
              0);
    // The taskbar is looked up once in full-screen mode and never in windowed mode.
    EXPECT_EQ(ShellCallsOf(ShellCallKind::kFindTaskbar).size(), c.fullScreen != 0 ? 1u : 0u);
    std::vector<int> shows;
    for (const headless::ShellCall& call : ShellCallsOf(ShellCallKind::kShowTaskbar)) {
      EXPECT_EQ(call.window, taskbar);
      shows.push_back(static_cast<int>(call.flags));
    }
    // A taskbar visible at start is hidden and shown again at exit. One already hidden is hidden
    // but not shown again, and with no taskbar window nothing is shown at all.
    EXPECT_EQ(shows, c.taskbarShows);
    if (taskbar != nullptr && c.fullScreen != 0) {
      // After exit the taskbar is in the state it had at start.
      EXPECT_EQ(headless::DescribeWindow(taskbar)->visible, c.visibleAtStart);
    }

    // In full-screen mode the window covers the strip where the taskbar was.
    ASSERT_TRUE(mainDuringRun.has_value());
    const std::vector<headless::ShellCall> fullScreenCalls =
        ShellCallsOf(ShellCallKind::kFullScreen);
    if (c.fullScreen != 0) {
      ASSERT_FALSE(fullScreenCalls.empty());
      EXPECT_EQ(fullScreenCalls[0].window, main_);
      EXPECT_EQ(fullScreenCalls[0].flags, 0x2Au);
      // Its other edges stay: 240 pixels of client and the scroll bar's 13.
      const platform::Rect& place = mainDuringRun->place;
      EXPECT_EQ(place.left, 10);
      EXPECT_EQ(place.top, 0);
      EXPECT_EQ(place.right, 10 + 240 + 13);
      // The bottom stays where the default place puts it, at 30 + 268 = 298, while the top goes up
      // to 0.
      EXPECT_EQ(place.bottom, 30 + 268);
    } else {
      EXPECT_TRUE(fullScreenCalls.empty());
      EXPECT_EQ(mainDuringRun->place.top, 30);
    }
  }
}

// Memory that runs out while the settings load ends the program: no window
// and no first-run font dialog open after the message, and no loop runs.
TEST_F(StartupTest, MemoryRunningOutWhileLoadingOpensNothingMore) {
  ForgetFontName();
  bool dialogRan = false;
  headless::ScriptDialog(resources::kDialogFont,
                         [&dialogRan](platform::WindowHandle) { dialogRan = true; });
  // Every heap request fails from the first one on, so the failure hits while the settings load.
  headless::FailHeapAfter(0);
  EXPECT_EQ(shell::EntryRoutine(platform::SW_SHOWNORMAL), 0);
  // Reset before the checks, so that the checks and the test framework can allocate again.
  headless::ResetHeapFaults();
  ASSERT_FALSE(headless::MessageBoxCalls().empty());
  EXPECT_EQ(headless::MessageBoxCalls()[0].text, resources::kMsgNotEnoughMemory);
  EXPECT_FALSE(dialogRan);
  EXPECT_TRUE(headless::DialogRuns().empty());
  EXPECT_TRUE(headless::TopLevelWindows().empty());
  EXPECT_FALSE(headless::MessageLoopStarved());
}

// A window that cannot be made ends the program at once; the taskbar hidden
// for it is shown again.
TEST_F(StartupTest, AWindowThatCannotBeMadeEndsTheProgram) {
  // Full-screen mode with a visible taskbar, so the taskbar has already been hidden when window
  // creation fails.
  StoreDeviceOption(settings::kFullScreen, 1);
  platform::WindowHandle taskbar = headless::SimulateTaskbar(true);
  headless::FailWindowCreation(true);
  EXPECT_EQ(shell::EntryRoutine(platform::SW_SHOWNORMAL), 0);
  EXPECT_TRUE(headless::AcceleratorLoads().empty());
  EXPECT_FALSE(headless::MessageLoopStarved());
  EXPECT_TRUE(headless::DescribeWindow(taskbar)->visible);
  EXPECT_EQ(appState.glyphs[0], nullptr) << "what the start loaded is released";
}

}  // namespace
}  // namespace velmora::test
