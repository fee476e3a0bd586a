/*
 * Moves the main window to another article. GoToArticle records it, loads it, lays it out at row 0
 * and repaints. StepArticle picks the neighbouring number with wrap-around and goes there through
 * GoToArticle.
 */
#include "shell/navigation.h"

#include <utility>

#include "book/record.h"
#include "resources/article_count.h"
#include "shell/article_window.h"
#include "shell/bars.h"
#include "state/app_state.h"
#include "state/settings.h"
#include "view/text_view.h"

namespace velmora::shell {

int GoToArticle(platform::WindowHandle window, std::uint16_t article) {
  const std::uint16_t previous = appState.currentArticle;
  settings::SetCurrentArticle(article);
  platform::HeapBuffer content = book::LoadArticle(appState.currentArticle, nullptr);
  if (!content) {
    // On a failed load only appState.currentArticle is put back, and the view keeps the text it
    // had.
    appState.currentArticle = previous;
    return kArticleNotLoaded;
  }
  view::LayoutText(appState.articleView, std::move(content), true);
  if (appState.articleView != nullptr) appState.articleView->topRow = 0;
  RepaintNow(window, kPaintAll);
  SyncBookmarkCheck(window, CheckMode::kSet);
  return kArticleShown;
}

int StepArticle(platform::WindowHandle window, int step) {
  int article = appState.currentArticle + step;
  // Stepping +1 from ArticleCount gives kFirstArticle, and stepping -1 from kFirstArticle gives
  // ArticleCount.
  if (article > ArticleCount) {
    article = kFirstArticle;
  } else if (article < kFirstArticle) {
    article = ArticleCount;
  }
  return GoToArticle(window, static_cast<std::uint16_t>(article));
}

}  // namespace velmora::shell
