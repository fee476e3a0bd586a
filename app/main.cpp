// The program: the entry routine run on the Qt platform. The command line
// means nothing to the program, nor to the toolkit.
#include <new>

#include "platform/memory.h"
#include "platform/qt/application.h"
#include "shell/startup.h"
#include "state/alloc_or_abort.h"

int main(int argc, char** argv) {
  // The entry routine takes every allocation failure of its own; this one
  // is the toolkit's, before the entry routine or after it.
  try {
    return velmora::platform::qt::RunQtProgram(argc, argv, velmora::shell::EntryRoutine);
  } catch (const std::bad_alloc&) {
    velmora::platform::SetOutOfMemoryEnd(velmora::settings::ReportOutOfMemory);
    velmora::platform::EndForLackOfMemory();
    return velmora::settings::kOrderlyExitCode;
  }
}
