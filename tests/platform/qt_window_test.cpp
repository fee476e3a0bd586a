// Qt windows: creation and destruction order, the client area and its back
// buffer, keys, presses and scroll-bar actions as messages, painting, the two
// bars with their menus and checks, full screen and the message loop.
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include "platform/menu.h"
#include "platform/message_loop.h"
#include "platform/qt/qt_handles.h"
#include "platform/shell.h"
#include "platform/surface.h"
#include "platform/window.h"
#include "qt_message_recorder.h"
#include "resources/ids.h"
#include "resources/toolbar.h"

namespace velmora::platform {
namespace {

using qt_test::MakeRecordingWindow;
using qt_test::Messages;
using qt_test::MessagesOf;
using qt_test::ProcessPending;
using qt_test::Reaction;
using qt_test::Received;

// The outer size asked of each recording window; when WS_VSCROLL is set, the client is narrower by
// the scroll bar.
constexpr std::int32_t kWidth = 320;
constexpr std::int32_t kHeight = 480;

// Clears the recorded messages before and after each test and destroys the window the test made.
// It then processes what is pending, so that posted messages of one test do not reach the next.
class QtWindowTest : public ::testing::Test {
 protected:
  void SetUp() override { qt_test::ResetRecording(); }
  void TearDown() override {
    DestroyWindow(window_);
    qt_test::ResetRecording();
    ProcessPending();
  }

  WindowHandle Make(std::uint32_t style) {
    window_ = MakeRecordingWindow(style, kWidth, kHeight);
    return window_;
  }

  // The last message of kind `message`; fails the test when there is none.
  Received Last(std::uint32_t message) {
    const auto found = MessagesOf(message);
    EXPECT_FALSE(found.empty()) << "no message " << message;
    // Returning an empty Received after the failed expectation lets the caller go on without
    // reading past the end.
    return found.empty() ? Received{} : found.back();
  }

  // Set by Make or by a test itself, and destroyed in TearDown; any other window a test makes, the
  // test destroys itself.
  WindowHandle window_ = nullptr;
};

// Compares the four edges one by one.
bool SameRect(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST_F(QtWindowTest, CreateComesWithTheClientSizeThenSizeThenDestroyLast) {
  Rect clientAtCreate;
  Surface* surfaceAtCreate = nullptr;
  // Takes the client rectangle and the surface from inside WM_CREATE, before any WM_SIZE, to show
  // that both are final by then.
  Reaction() = [&](const Received& received) -> std::optional<LResult> {
    if (received.message == WM_CREATE) {
      clientAtCreate = GetClientRect(received.window);
      surfaceAtCreate = GetWindowSurface(received.window);
    }
    return std::nullopt;
  };
  WindowHandle window = Make(WS_VSCROLL);
  ASSERT_NE(window, nullptr);
  // The client loses the scroll bar's width: were SM_CXVSCROLL 13, a 320-wide window would have a
  // 307-wide client.
  const std::int32_t clientWidth = kWidth - GetSystemMetric(SM_CXVSCROLL);
  ASSERT_GE(Messages().size(), 2u);
  EXPECT_EQ(Messages()[0].message, WM_CREATE);
  EXPECT_EQ(Messages()[1].message, WM_SIZE);
  // WM_SIZE packs the client width in the low word and the height in the high word.
  EXPECT_EQ(Messages()[1].lParam, MakeLParam(static_cast<std::uint16_t>(clientWidth),
                                             static_cast<std::uint16_t>(kHeight)));
  EXPECT_TRUE(SameRect(clientAtCreate, {0, 0, clientWidth, kHeight}));
  EXPECT_EQ(surfaceAtCreate, GetWindowSurface(window));
  ASSERT_NE(surfaceAtCreate, nullptr);
  EXPECT_EQ(SurfaceImage(surfaceAtCreate).deviceIndependentSize().toSize(),
            QSize(clientWidth, kHeight));
  const Rect place = GetWindowRect(window);
  EXPECT_EQ(place.right - place.left, kWidth);

  DestroyWindow(window);
  EXPECT_EQ(Messages().back().message, WM_DESTROY);
  const std::size_t count = Messages().size();
  // Once the window is destroyed, its handle yields an empty client rectangle and a sent WM_PAINT
  // returns 0. A second DestroyWindow records nothing.
  EXPECT_TRUE(SameRect(GetClientRect(window), {}));
  EXPECT_EQ(SendMessage(window, WM_PAINT, 0, 0), 0);
  DestroyWindow(window);
  EXPECT_EQ(Messages().size(), count) << "a destroyed window receives nothing";
}

TEST_F(QtWindowTest, RefusedCreationDestroysTheWindowAndFails) {
  Reaction() = [](const Received& received) -> std::optional<LResult> {
    // Returning -1 from WM_CREATE refuses the window: it still gets its WM_DESTROY, never a
    // WM_SIZE, and Make returns null.
    if (received.message == WM_CREATE) return -1;
    return std::nullopt;
  };
  EXPECT_EQ(Make(0), nullptr);
  EXPECT_EQ(MessagesOf(WM_DESTROY).size(), 1u);
  EXPECT_TRUE(MessagesOf(WM_SIZE).empty());
}

TEST_F(QtWindowTest, DefaultPlaceIsAPortraitPageOnTheScreen) {
  RegisterWindowClass({qt_test::kRecordingClass, qt_test::RecordingWindowProc, 0, 0});
  WindowCreation creation;
  // No size or place is given, so the window takes the default place.
  creation.className = qt_test::kRecordingClass;
  window_ = CreateTopLevelWindow(creation);
  ASSERT_NE(window_, nullptr);
  const Rect place = GetWindowRect(window_);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_GT(place.bottom - place.top, place.right - place.left);
  EXPECT_TRUE(screen.contains(
      QRect(place.left, place.top, place.right - place.left, place.bottom - place.top)));

  // The size is in logical pixels: the offscreen screen is 800 x 800 logical
  // pixels at ratio 1 and at ratio 2 alike (tests/platform/CMakeLists.txt),
  // and both show the same page, its back buffer as dense as the screen.
  ASSERT_EQ(screen.size(), QSize(800, 800));
  EXPECT_EQ(place.right - place.left, 426);
  EXPECT_EQ(place.bottom - place.top, 640);
  const Rect client = GetClientRect(window_);
  const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
  // The back buffer is counted in device pixels: at ratio 2, a client 400 wide has a buffer 800
  // wide.
  EXPECT_EQ(SurfaceImage(GetWindowSurface(window_)).size(),
            QSize(client.right, client.bottom) * ratio);
}

TEST_F(QtWindowTest, ClassIconComesFromItsIconResource) {
  constexpr std::u16string_view kIconClass = u"IconWindow";
  // The class's icon id loads the window icon. A class with id 0, like the recording class, gives
  // no icon.
  RegisterWindowClass({kIconClass, qt_test::RecordingWindowProc, 0, resources::kIconProgram});
  // A second registration of the same name fails, whatever its icon.
  EXPECT_FALSE(RegisterWindowClass({kIconClass, qt_test::RecordingWindowProc, 0, 0}))
      << "a class is registered once";
  WindowCreation creation;
  creation.className = kIconClass;
  window_ = CreateTopLevelWindow(creation);
  ASSERT_NE(window_, nullptr);
  EXPECT_FALSE(WidgetOf(window_)->windowIcon().isNull());
  WindowHandle plain = MakeRecordingWindow(0, kWidth, kHeight);
  EXPECT_TRUE(WidgetOf(plain)->windowIcon().isNull());
  DestroyWindow(plain);
}

TEST_F(QtWindowTest, BackBufferStaysTheSameSurfaceAcrossResizes) {
  WindowHandle window = Make(0);
  Surface* surface = GetWindowSurface(window);
  FillRect(surface, {0, 0, 10, 10}, GetStockBrush(StockBrush::kBlack));
  MoveWindow(window, 20, 30, 200, 260, true);
  // The surface pointer stays the same across a resize, so one taken at WM_CREATE stays usable.
  EXPECT_EQ(GetWindowSurface(window), surface);
  const QImage& image = SurfaceImage(surface);
  EXPECT_EQ(image.deviceIndependentSize().toSize(), QSize(200, 260));
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white)) << "a resized buffer starts white";
  EXPECT_EQ(Last(WM_SIZE).lParam, MakeLParam(200, 260));
  // MoveWindow takes left, top, width and height: 20 + 200 and 30 + 260 give the right and bottom
  // edges 220 and 290.
  EXPECT_TRUE(SameRect(GetWindowRect(window), {20, 30, 220, 290}));
}

TEST_F(QtWindowTest, CloseGoesToTheProcedureWhoseDefaultDestroys) {
  WindowHandle window = Make(0);
  // A procedure that keeps WM_CLOSE to itself keeps the window.
  Reaction() = [](const Received& received) -> std::optional<LResult> {
    // Returning 0 for WM_CLOSE keeps the message from the default handling, so no WM_DESTROY
    // follows.
    if (received.message == WM_CLOSE) return 0;
    return std::nullopt;
  };
  WidgetOf(window)->close();
  EXPECT_EQ(MessagesOf(WM_CLOSE).size(), 1u);
  EXPECT_TRUE(MessagesOf(WM_DESTROY).empty());

  // With no reaction, every message goes to the default handling, which destroys the window on
  // close.
  Reaction() = nullptr;
  WidgetOf(window)->close();
  EXPECT_EQ(MessagesOf(WM_CLOSE).size(), 2u);
  EXPECT_EQ(Messages().back().message, WM_DESTROY);
  EXPECT_FALSE(IsWindowVisible(window));
}

// Letters and digits map to their upper-case character codes, and function keys run on from 0x70,
// so F5 is 0x74 and F12 is 0x7B. Return and Enter both give VK_RETURN.
TEST_F(QtWindowTest, KeysBecomeVirtualKeyCodes) {
  WindowHandle window = Make(0);
  const struct {
    Qt::Key key;
    std::uint32_t virtualKey;
  } kKeys[] = {
      {Qt::Key_PageUp, VK_PRIOR}, {Qt::Key_PageDown, VK_NEXT}, {Qt::Key_End, VK_END},
      {Qt::Key_Home, VK_HOME},    {Qt::Key_Left, VK_LEFT},     {Qt::Key_Up, VK_UP},
      {Qt::Key_Right, VK_RIGHT},  {Qt::Key_Down, VK_DOWN},     {Qt::Key_Return, VK_RETURN},
      {Qt::Key_Enter, VK_RETURN}, {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_F5, 0x74},
      {Qt::Key_F12, 0x7B},        {Qt::Key_A, 0x41},           {Qt::Key_Z, 0x5A},
      {Qt::Key_7, 0x37},
  };
  for (const auto& entry : kKeys) {
    SCOPED_TRACE(entry.key);
    Messages().clear();
    QTest::keyClick(window->client, entry.key);
    ASSERT_EQ(MessagesOf(WM_KEYDOWN).size(), 1u);
    EXPECT_EQ(Last(WM_KEYDOWN).wParam, entry.virtualKey);
  }
  Messages().clear();
  // F1 is taken as a help request: it gives WM_HELP instead of a key-down.
  QTest::keyClick(window->client, Qt::Key_F1);
  EXPECT_EQ(MessagesOf(WM_HELP).size(), 1u);
  EXPECT_TRUE(MessagesOf(WM_KEYDOWN).empty());
}

TEST_F(QtWindowTest, AcceleratorTableTurnsKeysIntoCommandsFirst) {
  WindowHandle window = Make(0);
  // An id that names no accelerator table fails to load.
  EXPECT_FALSE(LoadAccelerators(0xFFFF));
  ASSERT_TRUE(LoadAccelerators(resources::kAcceleratorTable));
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::uint16_t command;  // 0: a plain key press
    std::uint32_t virtualKey;
  } kCases[] = {
      {Qt::Key_Q, Qt::ControlModifier, resources::kCmdExit, 0},
      {Qt::Key_F3, Qt::NoModifier, resources::kCmdSearchAgain, 0},
      {Qt::Key_F3, Qt::AltModifier, resources::kCmdSearch, 0},
      {Qt::Key_Q, Qt::NoModifier, 0, 0x51},
      {Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier, 0, 0x51},
  };
  // Modifiers must match a table entry exactly: a bare Q and Ctrl+Shift+Q match none and arrive as
  // plain key-downs with code 0x51.
  for (const auto& entry : kCases) {
    SCOPED_TRACE(entry.key);
    Messages().clear();
    QTest::keyClick(window->client, entry.key, entry.modifiers);
    if (entry.command != 0) {
      ASSERT_EQ(MessagesOf(WM_COMMAND).size(), 1u);
      // A high word of 1 marks a command that came from an accelerator; the commands from menus
      // and buttons further down carry 0.
      EXPECT_EQ(Last(WM_COMMAND).wParam, MakeWParam(entry.command, 1));
      EXPECT_TRUE(MessagesOf(WM_KEYDOWN).empty());
    } else {
      EXPECT_TRUE(MessagesOf(WM_COMMAND).empty());
      EXPECT_EQ(Last(WM_KEYDOWN).wParam, entry.virtualKey);
    }
  }
}

TEST_F(QtWindowTest, LeftPressBecomesButtonDownInClientCoordinates) {
  WindowHandle window = Make(0);
  // A right press makes no message. Only the left button maps, with its point relative to the
  // client.
  QTest::mouseClick(window->client, Qt::RightButton, {}, QPoint(5, 6));
  EXPECT_TRUE(MessagesOf(WM_LBUTTONDOWN).empty());
  QTest::mouseClick(window->client, Qt::LeftButton, {}, QPoint(17, 42));
  EXPECT_EQ(Last(WM_LBUTTONDOWN).lParam, MakeLParam(17, 42));
}

TEST_F(QtWindowTest, ScrollBarActionsBecomeScrollRequestsAndTheBarShowsTheProgramsPosition) {
  WindowHandle window = Make(WS_VSCROLL);
  QScrollBar* bar = window->scrollBar;
  ASSERT_NE(bar, nullptr);
  // After this call the bar's value is 20, and no action below may change it.
  SetVerticalScrollBar(window, {0, 100, 10, 20}, true);
  EXPECT_TRUE(MessagesOf(WM_VSCROLL).empty()) << "setting the bar sends nothing";
  const struct {
    QAbstractSlider::SliderAction action;
    std::uint16_t request;
  } kActions[] = {
      {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
      {QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
      {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
      {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
      {QAbstractSlider::SliderToMinimum, SB_TOP},
      {QAbstractSlider::SliderToMaximum, SB_BOTTOM},
  };
  for (const auto& entry : kActions) {
    SCOPED_TRACE(entry.request);
    Messages().clear();
    bar->triggerAction(entry.action);
    ASSERT_EQ(MessagesOf(WM_VSCROLL).size(), 1u);
    EXPECT_EQ(LowWord(Last(WM_VSCROLL).wParam), entry.request);
    // The actions only ask the program to scroll; the bar moves only when the program sets it.
    EXPECT_EQ(bar->value(), 20) << "the program did not move it";
  }
  Messages().clear();
  // Dragging the thumb sends SB_THUMBTRACK with the position in the high word, and letting go
  // sends SB_THUMBPOSITION.
  bar->setSliderDown(true);
  bar->setSliderPosition(33);
  EXPECT_EQ(Last(WM_VSCROLL).wParam, MakeWParam(SB_THUMBTRACK, 33));
  bar->setSliderDown(false);
  EXPECT_EQ(LowWord(Last(WM_VSCROLL).wParam), SB_THUMBPOSITION);
}

TEST_F(QtWindowTest, PaintingErasesInsideBeginPaintAndShowsTheBuffer) {
  WindowHandle window = Make(WS_VISIBLE);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(WidgetOf(window)));
  ProcessPending();
  // The first update drains the paint that showing the window left pending, so the second has
  // nothing to do.
  UpdateWindow(window);
  Messages().clear();
  UpdateWindow(window);
  EXPECT_TRUE(Messages().empty()) << "nothing waits for painting";

  InvalidateRect(window, nullptr, true);
  UpdateWindow(window);
  // An invalidation that asks for erasing gives WM_PAINT and then, inside its BeginPaint,
  // WM_ERASEBKGND carrying the window's surface.
  ASSERT_EQ(qt_test::MessageNumbers(), (std::vector<std::uint32_t>{WM_PAINT, WM_ERASEBKGND}));
  EXPECT_EQ(Last(WM_ERASEBKGND).wParam, reinterpret_cast<WParam>(GetWindowSurface(window)));

  FillRect(GetWindowSurface(window), {5, 5, 15, 15}, GetStockBrush(StockBrush::kBlack));
  // Drawing into the back buffer shows in the widget. The point (10, 10) is scaled by the grab's
  // ratio to reach device pixels.
  const QImage shown = window->client->grab().toImage();
  const qreal ratio = shown.devicePixelRatio();
  EXPECT_EQ(shown.pixelColor(static_cast<int>(10 * ratio), static_cast<int>(10 * ratio)),
            QColor(Qt::black));
}

// The actions of `bar` that carry command `command`.
std::vector<QAction*> ActionsFor(WindowHandle bar, std::uint16_t command) {
  std::vector<QAction*> found;
  for (QAction* action : WidgetOf(bar)->findChildren<QAction*>()) {
    // Each action carries its command id as data; an action without data reads as 0.
    if (action->data().toUInt() == command) found.push_back(action);
  }
  return found;
}

TEST_F(QtWindowTest, CommandBarHoldsTheMenuAndButtonsAtAFixedHeight) {
  WindowHandle window = Make(0);
  WindowHandle bar = CommandBarCreate(window, resources::kCommandBarId);
  ASSERT_NE(bar, nullptr);
  const std::int32_t height = CommandBarHeight(bar);
  EXPECT_GT(height, 0);
  ASSERT_TRUE(CommandBarInsertMenubar(bar, resources::kMenuMain));
  EXPECT_FALSE(CommandBarInsertMenubar(bar, 0xFFFF));
  BarAddToolTips(bar, resources::ToolbarTips());
  BarAddBitmap(bar, resources::kBitmapToolbar, resources::kToolbarImageCount,
               resources::kToolbarImageSize);
  BarAddButtons(bar, resources::ToolbarButtons());
  BarShow(bar, true);
  EXPECT_EQ(CommandBarHeight(bar), height) << "the height taken at once stays true";
  EXPECT_TRUE(SameRect(GetWindowRect(bar), {0, 0, kWidth, height}));

  // Key names show at the right of the item and are no shortcuts of their own.
  const auto exits = ActionsFor(bar, resources::kCmdExit);
  ASSERT_EQ(exits.size(), 1u);
  // The tab puts the key name at the right of the item.
  EXPECT_EQ(exits[0]->text(), QStringLiteral("E&xit\tCtrl+Q"));
  EXPECT_TRUE(exits[0]->shortcut().isEmpty());
  exits[0]->trigger();
  // Triggering posts WM_COMMAND; ProcessPending delivers it, with 0 in the high word as for any
  // menu command.
  EXPECT_TRUE(MessagesOf(WM_COMMAND).empty()) << "posted, not sent inside the menu";
  ProcessPending();
  EXPECT_EQ(Last(WM_COMMAND).wParam, MakeWParam(resources::kCmdExit, 0));

  // Check marks belong to the program: choosing the item leaves its mark.
  MenuHandle menu = CommandBarGetMenu(bar);
  EXPECT_FALSE(IsMenuItemChecked(menu, resources::kCmdReverse));
  CheckMenuItem(menu, resources::kCmdReverse, true);
  EXPECT_TRUE(IsMenuItemChecked(menu, resources::kCmdReverse));
  // Triggering a checked item must not clear its mark; CheckMenuItem is what changes it.
  ActionsFor(bar, resources::kCmdReverse).front()->trigger();
  EXPECT_TRUE(IsMenuItemChecked(menu, resources::kCmdReverse));
  CheckMenuItem(menu, resources::kCmdReverse, false);
  EXPECT_FALSE(IsMenuItemChecked(menu, resources::kCmdReverse));

  // The six buttons: images, tooltips after the bar's empty first entry.
  std::vector<QAction*> buttons;
  for (QAction* action : WidgetOf(bar)->findChild<QToolBar*>()->actions()) {
    // Only actions with an icon are counted as buttons.
    if (!action->icon().isNull()) buttons.push_back(action);
  }
  ASSERT_EQ(buttons.size(), 6u);
  EXPECT_EQ(buttons[0]->toolTip(), QStringLiteral("Previous Article"));
  EXPECT_EQ(buttons[5]->toolTip(), QStringLiteral("Search Again"));
  Messages().clear();
  buttons[2]->trigger();
  ProcessPending();
  // The third button carries the Next Article command.
  EXPECT_EQ(Last(WM_COMMAND).wParam, MakeWParam(resources::kCmdNextArticle, 0));

  // The close button closes the window as its frame's would.
  BarAddCloseButton(bar);
  QToolButton* close = nullptr;
  for (QToolButton* button : WidgetOf(bar)->findChildren<QToolButton*>()) {
    // Tool buttons inside the tool bar have the tool bar as their parent; the close button is the
    // one whose parent is the bar widget itself.
    if (button->parentWidget() == WidgetOf(bar)) close = button;
  }
  ASSERT_NE(close, nullptr);
  close->click();
  ProcessPending();
  EXPECT_EQ(MessagesOf(WM_CLOSE).size(), 1u);
  // The click sends WM_CLOSE, and the default handling destroys the window.
  EXPECT_EQ(MessagesOf(WM_DESTROY).size(), 1u);
}

TEST_F(QtWindowTest, MenuBarStaysAtTheBottomWithItsDropDownButtons) {
  WindowHandle window = Make(WS_VSCROLL);
  // A menu id that loads nothing gives no bar.
  EXPECT_EQ(CreateMenuBar(window, 0xFFFF), nullptr);
  WindowHandle bar = CreateMenuBar(window, resources::kMenuMain);
  ASSERT_NE(bar, nullptr);
  MenuHandle file = MenuBarSubMenu(bar, resources::kCmdMenuBarFile);
  MenuHandle go = MenuBarSubMenu(bar, resources::kCmdMenuBarGo);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(go, nullptr);
  EXPECT_NE(file, go);
  // Only the drop-down ids have sub-menus; the About command gives null.
  EXPECT_EQ(MenuBarSubMenu(bar, resources::kCmdAbout), nullptr);
  CheckMenuItem(go, resources::kCmdBookmark, true);
  EXPECT_TRUE(IsMenuItemChecked(go, resources::kCmdBookmark));
  // Each sub-menu keeps its own checks.
  EXPECT_FALSE(IsMenuItemChecked(file, resources::kCmdBookmark));

  QStringList captions;
  for (QToolButton* button : WidgetOf(bar)->findChildren<QToolButton*>()) {
    // Drop-down buttons are the ones with both a menu and a caption.
    if (button->menu() != nullptr && !button->text().isEmpty()) captions << button->text();
  }
  EXPECT_EQ(captions, (QStringList{QStringLiteral("File"), QStringLiteral("Go")}));

  MoveWindow(window, 0, 0, 400, 500, true);
  const Rect client = GetClientRect(window);
  const Rect place = GetWindowRect(bar);
  // After a resize, the bar's bottom right corner is the client's.
  EXPECT_EQ(place.bottom, client.bottom);
  EXPECT_EQ(place.right, client.right);
  // The bar is docked: a move asked of it changes nothing.
  MoveWindow(bar, 0, 0, 50, 10, true);
  EXPECT_TRUE(SameRect(GetWindowRect(bar), place));
}

TEST_F(QtWindowTest, FullScreenFollowsTheTaskbarFlags) {
  WindowHandle window = Make(WS_VISIBLE);
  // The three hide flags together make the window full screen and leave its place to the window
  // system.
  ShellFullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON | SHFS_HIDESTARTICON);
  EXPECT_TRUE(WidgetOf(window)->isFullScreen());
  const Rect full = GetWindowRect(window);
  MoveWindow(window, 5, 5, 100, 100, false);
  EXPECT_TRUE(SameRect(GetWindowRect(window), full)) << "the window system places it";
  // SHFS_HIDESIPBUTTON alone keeps the window full screen, and SHFS_SHOWTASKBAR ends it.
  ShellFullScreen(window, SHFS_HIDESIPBUTTON);
  EXPECT_TRUE(WidgetOf(window)->isFullScreen());
  ShellFullScreen(window, SHFS_SHOWTASKBAR);
  EXPECT_FALSE(WidgetOf(window)->isFullScreen());
  // On Qt there is no taskbar window to find, and the platform reports version 3.0.
  EXPECT_EQ(FindTaskbarWindow(), nullptr);
  EXPECT_EQ(GetPlatformVersion().major, 3u);
  EXPECT_EQ(GetPlatformVersion().minor, 0u);
}

TEST(QtFontFamilies, EveryFamilyComesOnceWithAFaceNameThatFitsUntilTheVisitorStops) {
  struct Seen {
    int families = 0;
    int stopAfter = 0;
    bool namesFit = true;
  };
  // Counts each family and checks that its name is not empty and leaves room for the terminating
  // zero in the buffer. It returns 0 to stop once the count reaches stopAfter.
  const auto visit = [](const FontFamily& family, void* context) {
    auto& seen = *static_cast<Seen*>(context);
    ++seen.families;
    const std::u16string_view name(family.faceName);
    seen.namesFit = seen.namesFit && !name.empty() && name.size() < std::size(family.faceName);
    return seen.families == seen.stopAfter ? 0 : 1;
  };
  Seen all;
  // A stopAfter of 0 never matches a count, so the whole list is visited.
  EnumerateFontFamilies(nullptr, visit, &all);
  EXPECT_GT(all.families, 0);
  EXPECT_TRUE(all.namesFit);
  Seen first{0, 1, true};
  // Stopping after the first family ends the enumeration there.
  EnumerateFontFamilies(nullptr, visit, &first);
  EXPECT_EQ(first.families, 1);
}

TEST(QtMessageLoop, QuitEndsTheLoopWithItsCodeEvenWhenPostedBeforeIt) {
  // A quit posted before the loop starts waits in the queue and ends the loop at once with its
  // code; the timer posts the second one from inside the loop.
  PostQuitMessage(7);
  EXPECT_EQ(RunMessageLoop(), 7);
  QTimer::singleShot(0, [] { PostQuitMessage(3); });
  EXPECT_EQ(RunMessageLoop(), 3);
}

}  // namespace
}  // namespace velmora::platform
