// Every allocation of a reader's session fails in turn. The session is
// counted once: the heap's blocks and every allocation of the language (this
// program replaces the global operator new). Then it runs again for each k
// with the k-th allocation failing: either the program carries on (the
// allocation was a quiet one) and saves a whole state at its exit, or it
// shows "There is not enough memory, aborting" and ends in order, with
// nothing held afterwards and a settings file that holds the state the
// session had at one moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "book/book_format.h"
#include "index/choose_article.h"
#include "index/index_view.h"
#include "platform/common/registry_format.h"
#include "platform/dialog.h"
#include "platform/headless/headless.h"
#include "platform/memory.h"
#include "platform/messages.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "resources/article_count.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "shell/startup.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"
#include "tests/support/stored_values.h"
#include "tests/support/test_environment.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Allocations are counted only while a session runs.
bool counting = false;
long counted = 0;
long failing = 0;  // the allocation that fails, 1-based; 0: none

// VELMORA_FAIL_ALLOCATION=k runs only the session that fails allocation k
// and, in the sanitizer build, prints where that allocation was made.
const char* const only_allocation = std::getenv("VELMORA_FAIL_ALLOCATION");

bool Admit() {
  if (!counting) return true;
#if defined(__SANITIZE_ADDRESS__)
  if (++counted == failing && only_allocation != nullptr) __sanitizer_print_stack_trace();
#else
  ++counted;
#endif
  return counted != failing;
}

void* Allocate(std::size_t bytes) {
  if (!Admit()) return nullptr;
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void* AllocateAligned(std::size_t bytes, std::align_val_t alignment) {
  if (!Admit()) return nullptr;
  const std::size_t align = static_cast<std::size_t>(alignment);
  return std::aligned_alloc(align, (bytes + align - 1) / align * align);
}

}  // namespace

void* operator new(std::size_t bytes) {
  if (void* block = Allocate(bytes)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate(bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return Allocate(bytes); }
void* operator new(std::size_t bytes, std::align_val_t alignment) {
  if (void* block = AllocateAligned(bytes, alignment)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t bytes, std::align_val_t alignment) {
  return operator new(bytes, alignment);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }

namespace velmora::test {
namespace {

namespace headless = platform::headless;
using platform::WindowHandle;

using FileBytes = std::vector<std::uint8_t>;

// Runs of the session share the sanitizer build's couple of minutes: each
// shard takes every kShards-th k.
constexpr int kShards = 4;

FileBytes ReadSettingsFile() {
  std::ifstream in(RegistryFile(), std::ios::binary);
  return FileBytes{std::istreambuf_iterator<char>(in), {}};
}

bool Parses(const FileBytes& bytes) { return platform::ParseRegistryFile(bytes).model.has_value(); }

// A tap on the first visible row of the Choose Article list with id `id`;
// nothing when the list is not there (the heap ran dry while it was made).
void TapIndexRow(WindowHandle dialog, std::uint16_t id) {
  const index::IndexView* view = index::ChooseArticleDialogState().view;
  if (view == nullptr || !view->lines) return;
  std::int32_t y = view->top;
  std::int32_t passed = 0;
  for (std::int32_t row = 0; view->lines[row].flags != 0; ++row) {
    const index::IndexLine& line = view->lines[row];
    if ((line.flags & index::kRowVisible) == 0 || passed++ < view->topRow) continue;
    if (line.id == id) {
      platform::SendMessage(dialog, platform::WM_LBUTTONDOWN, 0,
                            platform::MakeLParam(static_cast<std::uint16_t>(line.x + 1),
                                                 static_cast<std::uint16_t>(y + 1)));
      return;
    }
    y += line.rowHeight;
  }
}

// What the settings may hold after a session cut short: each value as it was
// before or as an exit saved it after some of the reader's doings, and the
// article with a position of one moment (a position belongs to its article).
class Moments {
 public:
  using Value = std::optional<std::pair<std::uint32_t, Bytes>>;

  void Add(const StoredKey& stored) {
    for (const auto& [name, value] : stored) values_[name].insert(Of(stored, name));
    places_.insert(Place(stored));
  }

  bool Hold(const StoredKey& stored) const {
    for (const auto& [name, value] : stored) {
      auto known = values_.find(name);
      if (known == values_.end() || !known->second.contains(Of(stored, name))) return false;
    }
    return places_.contains(Place(stored));
  }

 private:
  static Value Of(const StoredKey& stored, const std::string& name) {
    auto found = stored.find(name);
    if (found == stored.end()) return std::nullopt;
    return std::pair{found->second.type, found->second.data};
  }
  static std::pair<Value, Value> Place(const StoredKey& stored) {
    return {Of(stored, std::string(settings::kLesson)),
            Of(stored, std::string(settings::kLastPosition))};
  }

  std::map<std::string, std::set<Value>> values_;
  std::set<std::pair<Value, Value>> places_;
};

bool SameNames(const StoredKey& a, const StoredKey& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const auto& x, const auto& y) { return x.first == y.first; });
}

class OutOfMemoryTest : public ProgramTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    auto heading = [](std::uint16_t number, const char* text) {
      return EntrySpec{static_cast<std::uint16_t>(book::kIdHeading | number),
                       book::kSectionHeadingStyle, book::kSectionIndent, text};
    };
    auto article = [](std::uint16_t number, const char* text) {
      return EntrySpec{static_cast<std::uint16_t>(book::kIdArticle | number),
                       book::kArticleEntryStyle, book::kArticleIndent, text};
    };
    const std::vector<EntrySpec> index = {heading(16382, "aa"), article(1, "bb"), article(2, "cc"),
                                          heading(16379, "dd"), article(ArticleCount, "ee")};
    AddContent(&book_, book::IndexRecordNumber, MakeIndexRecord(index));
  }

  // A fresh program with the settings before the session: a face (no font
  // dialog at start), a search pattern for Search to show, article 1 at its
  // top.
  void StartOver() {
    Restart();
    StoreProgramValue(settings::kLesson, 1);
    StoreProgramValue(settings::kLastPosition, 0);
    Store(settings::ProgramKey, settings::kSearchString, platform::kRegBinary, {'a', 'b', 0});
  }

  // The session, from the entry routine to Exit, with the first `steps` of
  // the reader's doings (all of them when negative); allocation `fail` fails
  // (none when 0). Returns the entry routine's exit code. Afterwards the main
  // window is gone, as at the end of the process.
  int RunSession(long fail, int steps = -1) {
    StartOver();
    std::vector<headless::LoopStep> script = ReaderSteps();
    if (steps >= 0) script.resize(static_cast<std::size_t>(steps));
    script.push_back([] { Main(resources::kCmdExit); });
    headless::ScriptMessageLoop(std::move(script));
    ScriptDialogs();
    counted = 0;
    failing = fail;
    headless::SetHeapAdmission(Admit);
    counting = true;
    const int exitCode = shell::EntryRoutine(platform::SW_SHOWNORMAL);
    counting = false;
    headless::ResetHeapFaults();
    if (appState.mainWindow != nullptr) platform::DestroyWindow(appState.mainWindow);
    return exitCode;
  }

  static void Main(std::uint16_t command) {
    platform::SendMessage(appState.mainWindow, platform::WM_COMMAND, command, 0);
  }

  // What the reader does: page, choose article 2 in the table of contents,
  // bookmark it, search, copy, append, take a larger font.
  static std::vector<headless::LoopStep> ReaderSteps() {
    return {
        [] {
          platform::SendMessage(appState.mainWindow, platform::WM_KEYDOWN, platform::VK_NEXT, 0);
        },
        [] { Main(resources::kCmdChooseArticle); },
        [] { Main(resources::kCmdBookmark); },
        [] { Main(resources::kCmdSearch); },
        [] { Main(resources::kCmdCopy); },
        [] { Main(resources::kCmdAppend); },
        [] { Main(resources::kCmdFont); },
    };
  }

  static void ScriptDialogs() {
    headless::ScriptDialog(resources::kDialogChooseArticle,
                           [](WindowHandle dialog) { TapIndexRow(dialog, book::kIdArticle | 2); });
    headless::ScriptDialog(resources::kDialogSearch, [](WindowHandle dialog) {
      headless::SendDialogCommand(dialog, platform::IDOK);
    });
    headless::ScriptDialog(resources::kDialogFont, [](WindowHandle dialog) {
      appState.fontSettings.size = 20;
      platform::EndDialog(dialog, platform::IDOK);
    });
  }

  static bool ShowedOutOfMemory() {
    for (const headless::MessageBoxCall& box : headless::MessageBoxCalls()) {
      if (box.text == resources::kMsgNotEnoughMemory) return true;
    }
    return false;
  }
};

TEST_P(OutOfMemoryTest, EveryFailedAllocationCarriesOnOrEndsInOrder) {
  StartOver();
  Moments moments;
  moments.Add(ReadStoredKey(settings::ProgramKey));
  const int stepCount = static_cast<int>(ReaderSteps().size());
  for (int steps = 0; steps <= stepCount; ++steps) {
    ASSERT_EQ(RunSession(0, steps), 0);
    moments.Add(ReadStoredKey(settings::ProgramKey));
  }
  const long heldAfterSession = headless::LiveHeapBlocks();
  const StoredKey afterSession = ReadStoredKey(settings::ProgramKey);

  RunSession(0);
  const long allocations = counted;
  ASSERT_GT(allocations, 0);
  ASSERT_FALSE(ShowedOutOfMemory());

  // Each fault with the allocations that showed it.
  std::map<std::string, std::vector<long>> faults;
  std::string firstTornFile;
  long ended = 0;
  long endedWithoutBox = 0;  // the box itself could not be made
  long carriedOn = 0;
  for (long k = 1 + GetParam(); k <= allocations; k += kShards) {
    if (only_allocation != nullptr && k != std::atol(only_allocation)) continue;
    const int exitCode = RunSession(k);
    const bool endedEarly = platform::OutOfMemoryEndBegun();
    const bool showed = ShowedOutOfMemory();
    ++(endedEarly ? (showed ? ended : endedWithoutBox) : carriedOn);
    const FileBytes file = ReadSettingsFile();
    // A save left open would hold its writes, and store them with the
    // next save: ending it here must change nothing.
    static_cast<void>(platform::RegistryEndSave());
    const bool noSaveOpen = ReadSettingsFile() == file;
    // A run that carried on may have taken another course (a quiet failure:
    // no table of contents, say), but it saved a whole state at its exit.
    const StoredKey stored = ReadStoredKey(settings::ProgramKey);
    const bool ofAMoment = endedEarly ? moments.Hold(stored) : SameNames(stored, afterSession);
    const std::pair<bool, const char*> checks[] = {
        {exitCode == 0 && headless::PostedQuit() == 0, "no orderly quit"},
        {headless::LiveHeapBlocks() == heldAfterSession, "heap blocks held"},
        {!headless::IsLiveWindow(appState.mainWindow), "window left"},
        {Parses(file), "settings that do not parse"},
        {noSaveOpen, "a save left open"},
        {ofAMoment, "settings of no moment of the session, or not whole"},
    };
    for (const auto& [held, fault] : checks) {
      if (!held) faults[fault].push_back(k);
    }
    if (!ofAMoment && firstTornFile.empty()) {
      firstTornFile = std::string(file.begin(), file.end());
    }
  }
  for (const auto& [fault, ks] : faults) {
    std::string list;
    for (std::size_t i = 0; i < ks.size() && i < 12; ++i) list += " " + std::to_string(ks[i]);
    ADD_FAILURE() << fault << " after " << ks.size() << " of the failed allocations:" << list;
  }
  if (!firstTornFile.empty()) ADD_FAILURE() << "the first such file:\n" << firstTornFile;
  EXPECT_LE(endedWithoutBox, 2);
  std::printf("allocations %ld: shard %d ended %ld (%ld without the box), carried on %ld\n",
              allocations, GetParam(), ended + endedWithoutBox, endedWithoutBox, carriedOn);
}

INSTANTIATE_TEST_SUITE_P(Shards, OutOfMemoryTest, ::testing::Range(0, kShards));

}  // namespace
}  // namespace velmora::test
