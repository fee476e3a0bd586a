#include "shell/start_and_exit.h"

#include <array>
#include <new>
#include <optional>

#include "index/bookmarks.h"
#include "platform/memory.h"
#include "platform/message_loop.h"
#include "platform/surface.h"
#include "resources/ids.h"
#include "shell/window_place.h"
#include "state/alloc_or_abort.h"
#include "state/app_state.h"
#include "state/settings.h"
#include "state/settings_store.h"
#include "view/text_view.h"

namespace velmora::shell {
namespace {

constexpr std::array<std::uint16_t, kGlyphCount> kGlyphBitmaps = {resources::kBitmapGlyphCollapsed,
                                                                  resources::kBitmapGlyphExpanded,
                                                                  resources::kBitmapGlyphArticle};

bool saving = false;  // SaveSettingsAndQuit is under way

void LoadGlyphs() {
  for (int i = 0; i < kGlyphCount; ++i) appState.glyphs[i] = platform::LoadBitmap(kGlyphBitmaps[i]);
}

void DeleteGlyphs() {
  for (platform::Bitmap*& glyph : appState.glyphs) {
    if (glyph != nullptr) platform::DeleteBitmap(glyph);
    glyph = nullptr;
  }
}

void DestroyArticleView() {
  if (appState.articleView == nullptr) return;
  view::DestroyTextView(appState.articleView, true);
  appState.articleView = nullptr;
}

// Writes the state back when `write` (the article view's top row as
// "LastPosition", the main window's place), destroys the article view, then
// saves and frees the bookmarks.
void SaveAndRelease(bool write) {
  if (write) {
    settings::BeginSettingsSave();
    std::optional<std::uint16_t> topRow;
    if (appState.articleView != nullptr) topRow = appState.articleView->topRow;
    settings::WriteProgramValues(topRow);
    StoreWindowPlace(appState.mainWindow);
  }
  DestroyArticleView();
  if (write) {
    index::SaveBookmarks();
    // One replacement of the store with every value: a kill or a failure
    // leaves the old state or the new one, never a mix.
    settings::CommitSettingsSave();
    index::FreeBookmarks();
  }
}

}  // namespace

void LoadSettings() {
  settings::SetOutOfMemoryHandler(SaveSettingsAndQuit);
  settings::LoadProgramValues();
  LoadGlyphs();
  index::LoadBookmarks();
  settings::FinishLoadingProgramValues();
}

void SaveSettingsAndQuit() {
  if (saving) return;
  saving = true;
  const bool write = settings::ClaimStateWrite();
  DeleteGlyphs();
  try {
    SaveAndRelease(write);
  } catch (const std::bad_alloc&) {
    // A save cut short by the heap: its values are dropped (the old state
    // stays whole), what it held goes all the same, and the out-of-memory
    // end tells the reader.
    if (write) settings::AbandonSettingsSave();
    DestroyArticleView();
    if (write) index::FreeBookmarks();
    platform::EndForLackOfMemory();
  }
  platform::PostQuitMessage(settings::kOrderlyExitCode);
  saving = false;
}

void ReleaseLoadedSettings() {
  DeleteGlyphs();
  index::FreeBookmarks();
}

}  // namespace velmora::shell
