#include "shell/article_window.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "book/record.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "resources/messages.h"
#include "state/app_state.h"
#include "view/paint.h"
#include "view/scroll.h"
#include "view/text_view.h"

namespace velmora::shell {
namespace {

// Edges and sizes worked out with the gutter stay within this distance of
// the origin: far beyond any screen, and near enough that a size, or an edge
// plus a size, still fits in 32 bits, whatever gutter is stored.
constexpr std::int64_t kMaxViewCoordinate = (std::int64_t{1} << 30) - 1;

std::int32_t HeldCoordinate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp(value, -kMaxViewCoordinate, kMaxViewCoordinate));
}

// Moves `low` and `high` in by the gutter when they lie more than two gutters
// apart. In 64 bits, so that no stored gutter overflows.
void MoveInByGutter(std::int32_t* low, std::int32_t* high) {
  const std::int64_t gutter = appState.surroundingGutter;
  if (std::int64_t{*high} - *low > 2 * gutter) {
    *low = HeldCoordinate(*low + gutter);
    *high = HeldCoordinate(*high - gutter);
  }
}

// The view's rectangle in a client area: the bar's strip left free (at the
// bottom for the menu bar, at the top for the command bar), then the gutter
// on the sides that are wider than two gutters.
platform::Rect ArticleViewRect(platform::Rect rect) {
  if (appState.menuBarOnBottom != 0) {
    rect.bottom -= appState.barHeight;
  } else {
    rect.top += appState.barHeight;
  }
  MoveInByGutter(&rect.top, &rect.bottom);
  MoveInByGutter(&rect.left, &rect.right);
  return rect;
}

// A size less the two gutters, when it is wider than both; at most the size
// between the farthest edges.
std::int32_t LessGutters(std::int32_t size) {
  const std::int64_t gutters = 2 * std::int64_t{appState.surroundingGutter};
  if (size <= gutters) return size;
  return static_cast<std::int32_t>(std::min(size - gutters, 2 * kMaxViewCoordinate));
}

}  // namespace

void CreateArticleView(platform::WindowHandle window) {
  platform::Surface* surface = platform::GetWindowSurface(window);
  const platform::Rect rect = ArticleViewRect(platform::GetClientRect(window));
  appState.articleView =
      view::CreateTextView(surface, &rect, appState.fontSettings, kArticleViewCapacity);
  if (appState.articleView == nullptr) {
    if (surface != nullptr) platform::ReleaseWindowSurface(window, surface);
    return;
  }
  platform::HeapBuffer content = book::LoadArticle(appState.currentArticle, nullptr);
  if (!content) {
    platform::ShowMessageBox(window, resources::kMsgResourceNotFound, resources::kCaptionError,
                             platform::kMbIconExclamation);
    return;
  }
  view::LayoutText(appState.articleView, std::move(content), false);
  appState.articleView->topRow = appState.lastPosition;
  view::SyncScrollBar(window);
}

void ResizeArticleView(platform::WindowHandle window, platform::LParam packedSize) {
  view::TextView* articleView = appState.articleView;
  if (articleView == nullptr) return;
  const std::int32_t width = LessGutters(platform::LowWord(packedSize));
  const std::int32_t height = LessGutters(platform::HighWord(packedSize)) - appState.barHeight;
  if (articleView->width == width && articleView->height == height) return;
  view::ResizeTextView(articleView, width, height);
  view::SyncScrollBar(window);
}

void ApplyFontSettings(platform::WindowHandle window) {
  view::TextView* articleView = appState.articleView;
  if (articleView == nullptr) {
    view::SetTextViewFonts(articleView, &appState.fontSettings);
    return;
  }
  // The line at the top stays at the top in the new face or size: rows move,
  // the reader's place does not.
  const std::uint16_t place = view::TopLineOffset(*articleView);
  const std::uint16_t rowBefore = articleView->topRow;
  view::SetTextViewFonts(articleView, &appState.fontSettings);
  if (view::ScrollToTopLineOffset(articleView, place) == 1 && articleView->topRow != rowBefore) {
    view::PaintTextView(articleView, true);
  }
  view::SyncScrollBar(window);
}

void PaintMain(platform::Surface* surface, platform::WindowHandle window, std::uint32_t flags) {
  platform::Surface* begun = surface == nullptr ? platform::BeginPaint(window) : nullptr;
  if ((flags & kPaintView) != 0) {
    view::PaintTextView(appState.articleView, (flags & kPaintFill) != 0);
  }
  if (begun != nullptr) platform::EndPaint(window, begun);
}

void RepaintNow(platform::WindowHandle window, std::uint32_t flags) {
  if (window == nullptr) window = appState.mainWindow;
  platform::Surface* surface = platform::GetWindowSurface(window);
  PaintMain(surface, window, flags);
  if (surface != nullptr) platform::ReleaseWindowSurface(window, surface);
  view::SyncScrollBar(window);
}

}  // namespace velmora::shell
