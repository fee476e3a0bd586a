// Commands and the platform's messages: the dialogs they open, the commands
// of later work taken without effect, the accelerator keys, activation and
// setting changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/window.h"
#include "resources/ids.h"
#include "resources/ui_resources.h"
#include "shell/commands.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"

namespace velmora::test {
namespace {

namespace headless = platform::headless;
using headless::ShellCallKind;

using CommandsTest = ProgramTest;

// Both routes to About, the menu command and the platform's help message, must run the About
// dialog owned by the main window, so exactly two runs are expected.
TEST_F(CommandsTest, AboutOpensFromTheMenuAndFromHelp) {
  Start();
  Command(resources::kCmdAbout);
  Send(platform::WM_HELP);
  ASSERT_EQ(headless::DialogRuns().size(), 2u);
  for (const headless::DialogRun& run : headless::DialogRuns()) {
    EXPECT_EQ(run.templateId, resources::kDialogAbout);
    EXPECT_EQ(run.owner, window_);
  }
}

// Each answer gets a fresh program; the scripted dialog sets the size to 20 before closing, so the
// view's font size shows whether the settings were applied: 20 after OK, 0 after Cancel.
TEST_F(CommandsTest, FontAppliesTheSettingsOnlyAfterOk) {
  for (std::intptr_t answer : {std::intptr_t{platform::IDOK}, std::intptr_t{platform::IDCANCEL}}) {
    SCOPED_TRACE(answer);
    Restart();
    Start();
    // The script stands in for the reader inside the dialog and writes straight to
    // appState.fontSettings, the same object whose address the dialog receives as its parameter.
    headless::ScriptDialog(resources::kDialogFont, [answer](platform::WindowHandle dialog) {
      appState.fontSettings.size = 20;
      platform::EndDialog(dialog, answer);
    });
    EXPECT_EQ(Command(resources::kCmdFont), 0);
    ASSERT_EQ(headless::DialogRuns().size(), 1u);
    EXPECT_EQ(headless::DialogRuns()[0].owner, window_);
    EXPECT_EQ(headless::DialogRuns()[0].parameter,
              reinterpret_cast<platform::LParam>(&appState.fontSettings));
    EXPECT_EQ(View().fonts.size, answer == platform::IDOK ? 20 : 0);
  }
}

// The update command asks the shell to open a web address for the main window and returns 0; only
// the kind and window of the last shell call are checked.
TEST_F(CommandsTest, CheckForUpdatesOpensTheUpdateAddress) {
  Start();
  EXPECT_EQ(Command(resources::kCmdCheckForUpdates), 0);
  ASSERT_EQ(headless::ShellCalls().back().kind, ShellCallKind::kOpenWebAddress);
  EXPECT_EQ(headless::ShellCalls().back().window, window_);
}

TEST_F(CommandsTest, OtherCommandsGoToTheDefaultHandling) {
  Start();
  // Menu bar popup ids and the values 1 and 40008 are not handled by the dispatcher; it returns
  // kCommandNotOurs so the window's default handling gets them.
  for (std::uint16_t command : {resources::kCmdMenuBarFile, resources::kCmdMenuBarGo,
                                std::uint16_t{1}, std::uint16_t{40008}}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(shell::DispatchCommand(window_, command), shell::kCommandNotOurs);
  }
  // Only the low 16 bits name the command.
  EXPECT_EQ(shell::DispatchCommand(window_, platform::MakeWParam(resources::kCmdNextArticle, 1)),
            shell::kCommandHandled);
  // The next-article command, sent with 1 in the high word, still runs and moves the current
  // article from its start to 2.
  EXPECT_EQ(appState.currentArticle, 2);
}

// Every key name that a menu caption shows sends that item's command.
TEST_F(CommandsTest, AcceleratorsSendTheCommandsTheMenuNames) {
  // One accelerator as the table must hold it: modifier bits, virtual key, the name a menu caption
  // shows and the command it must send.
  struct AcceleratorKey {
    std::uint8_t modifiers;
    std::uint32_t virtualKey;
    const char16_t* name;
    std::uint16_t command;
  };
  const AcceleratorKey keys[] = {
      {platform::kAccelControl, 'D', u"Ctrl+D", resources::kCmdChooseArticle},
      {platform::kAccelControl, 'F', u"Ctrl+F", resources::kCmdFont},
      {platform::kAccelControl | platform::kAccelShift, 'F', u"Ctrl+Shift+F",
       resources::kCmdFindAll},
      {platform::kAccelControl, 'C', u"Ctrl+C", resources::kCmdCopy},
      {platform::kAccelControl, 'E', u"Ctrl+E", resources::kCmdAppend},
      {platform::kAccelControl, 'Q', u"Ctrl+Q", resources::kCmdExit},
      {platform::kAccelAlt, platform::VK_F3, u"Alt+F3", resources::kCmdSearch},
      {0, platform::VK_F3, u"F3", resources::kCmdSearchAgain},
  };
  // A window that records the commands it receives.
  static std::vector<std::uint16_t> received;
  // Static so the window procedure, a lambda without captures, can append to it; cleared because a
  // static outlives a single test.
  received.clear();
  platform::RegisterWindowClass({u"Recorder",
                                 [](platform::WindowHandle window, std::uint32_t message,
                                    platform::WParam w, platform::LParam l) -> platform::LResult {
                                   if (message == platform::WM_COMMAND)
                                     received.push_back(platform::LowWord(w));
                                   return platform::DefWindowProc(window, message, w, l);
                                 }});
  platform::WindowCreation creation;
  creation.className = u"Recorder";
  platform::WindowHandle recorder = platform::CreateTopLevelWindow(creation);
  ASSERT_NE(recorder, nullptr);
  ASSERT_TRUE(platform::LoadAccelerators(resources::kAcceleratorTable));

  // Each caption's key name, by command.
  std::vector<std::pair<std::u16string, std::uint16_t>> captions;
  for (const platform::PopupTemplate& popup :
       platform::FindMenuTemplate(resources::kMenuMain)->popups) {
    for (const platform::MenuItemTemplate& item : popup.items) {
      // A caption's key name is the text after a '\b'; captions without one show no key and are
      // skipped.
      const std::size_t tab = item.caption.find(u'\b');
      if (tab != std::u16string_view::npos) {
        captions.emplace_back(std::u16string(item.caption.substr(tab + 1)), item.command);
      }
    }
  }
  // For each key, translation must succeed and send exactly its one command; any caption showing
  // the same name must belong to that command.
  for (const AcceleratorKey& key : keys) {
    SCOPED_TRACE(std::string(key.name, key.name + std::char_traits<char16_t>::length(key.name)));
    received.clear();
    EXPECT_TRUE(headless::TranslateAccelerator(recorder, key.modifiers, key.virtualKey));
    EXPECT_EQ(received, std::vector<std::uint16_t>{key.command});
    for (const auto& [name, command] : captions) {
      if (name == key.name) {
        EXPECT_EQ(command, key.command);
      }
    }
  }
  // Every key name shown is one of these keys.
  for (const auto& [name, command] : captions) {
    // The reverse check: each key name shown in a caption must be one of the keys above, so no
    // caption names a key this test leaves unchecked.
    bool known = false;
    for (const AcceleratorKey& key : keys) known = known || name == key.name;
    EXPECT_TRUE(known) << "no key for a caption's key name";
  }
  // Keys without their modifiers, or with others, are not taken.
  EXPECT_FALSE(headless::TranslateAccelerator(recorder, 0, 'D'));
  // F3 with Control added, and Q with Alt instead of Control, must not match any entry.
  EXPECT_FALSE(headless::TranslateAccelerator(recorder, platform::kAccelControl, platform::VK_F3));
  EXPECT_FALSE(headless::TranslateAccelerator(recorder, platform::kAccelAlt, 'Q'));
}

TEST_F(CommandsTest, ActivationReappliesTheScreenMode) {
  // Each case restarts with both device options stored before Start, then collects the flags of
  // the full-screen shell calls made by one activation message.
  const struct {
    const char* name;
    std::uint32_t ignoreActivate;
    std::uint32_t fullScreen;
    std::uint16_t state;
    std::vector<std::uint32_t> hides;
  } cases[] = {
      {"FullScreen", 0, 1, platform::WA_ACTIVE, {0x2A}},
      {"FullScreenByClick", 0, 1, platform::WA_CLICKACTIVE, {0x2A}},
      {"Windowed", 0, 0, platform::WA_ACTIVE, {platform::SHFS_HIDESIPBUTTON}},
      {"Inactive", 0, 1, platform::WA_INACTIVE, {}},
      {"Ignored", 1, 1, platform::WA_ACTIVE, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    StoreDeviceOption(settings::kIgnoreActivate, c.ignoreActivate);
    StoreDeviceOption(settings::kFullScreen, c.fullScreen);
    Start();
    // Counting from here leaves out the shell calls made during start-up.
    const std::size_t before = headless::ShellCalls().size();
    EXPECT_EQ(Send(platform::WM_ACTIVATE, c.state), 0);
    std::vector<std::uint32_t> hides;
    for (std::size_t i = before; i < headless::ShellCalls().size(); ++i) {
      const headless::ShellCall& call = headless::ShellCalls()[i];
      // Every shell call that activation makes must be a full-screen call for the main window; an
      // inactive or ignored activation makes none.
      EXPECT_EQ(call.kind, ShellCallKind::kFullScreen);
      EXPECT_EQ(call.window, window_);
      hides.push_back(call.flags);
    }
    EXPECT_EQ(hides, c.hides);
  }
}

// The setting-change message reaches the shell with the main window and its wParam and lParam
// unchanged, and the handler returns 0.
TEST_F(CommandsTest, SettingChangesGoToTheShell) {
  Start();
  EXPECT_EQ(Send(platform::WM_SETTINGCHANGE, 0x1234, 0x5678), 0);
  const headless::ShellCall& call = headless::ShellCalls().back();
  EXPECT_EQ(call.kind, ShellCallKind::kSettingChange);
  EXPECT_EQ(call.window, window_);
  EXPECT_EQ(call.wParam, 0x1234u);
  EXPECT_EQ(call.lParam, 0x5678);
}

}  // namespace
}  // namespace velmora::test
