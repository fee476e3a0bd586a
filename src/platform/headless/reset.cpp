/*
 * Returns the headless platform to its starting state between tests: ResetAll calls each part's
 * reset in turn, restores the resources, and sets the module file name back to a fixed path.
 */
#include "platform/common/out_of_memory.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_screens.h"
#include "platform/headless/internal.h"

namespace velmora::platform::headless {

void ResetAll() {
  ResetHeapFaults();
  ForgetOutOfMemoryEnd();
  ResetMessageBoxes();
  ResetMessageLoop();
  ResetWindows();
  ResetSurfaces();
  ResetTopLevel();
  ResetGeometry();
  ResetDialogs();
  ResetMenus();
  ResetShell();
  ResetInstance();
  ResetUiTemplates();
  ResetFontFamilies();
  ResetClipboard();
  ResetScreens();
  RestoreResources();
  SetModuleFileName(u"/opt/velmora/bin/velmora");
}

}  // namespace velmora::platform::headless
