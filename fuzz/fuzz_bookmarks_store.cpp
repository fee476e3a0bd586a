// Fuzzes the stored "Bookmarks" value through LoadBookmarks and
// SaveBookmarks: any bytes (under the type the first byte picks) load into a
// list that ends with its 0 and holds the stored values; what is saved is
// that list exactly, and it loads back the same. The settings file lives in
// a fresh folder under /dev/shm (or the temporary folder), removed at exit,
// unless VELMORA_REGISTRY names one.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "index/bookmarks.h"
#include "platform/headless/headless.h"
#include "platform/registry.h"
#include "state/app_state.h"
#include "state/settings_names.h"

namespace {

using namespace velmora;
using fuzz::Check;

constexpr std::uint32_t kTypes[] = {platform::kRegBinary, platform::kRegBinary,
                                    platform::kRegBinary, platform::kRegSz, platform::kRegDword};
// bookmarkCount is 16-bit.
constexpr std::uint32_t kMaxCount = 0xFFFF;

// The list in memory with its 0, in the stored form.
std::vector<std::uint8_t> ListBytes() {
  std::vector<std::uint8_t> bytes;
  if (!appState.bookmarkList) return bytes;
  for (std::uint32_t i = 0; i <= appState.bookmarkCount; ++i) {
    bytes.push_back(static_cast<std::uint8_t>(appState.bookmarkList[i] & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(appState.bookmarkList[i] >> 8));
  }
  return bytes;
}

// A stored list of whole values loads as those values, up to a last 0 (the
// terminator) and at most kMaxCount of them, then a 0.
void CheckLoadedFrom(std::span<const std::uint8_t> stored) {
  const std::size_t whole = stored.size() / 2;
  if (whole == 0) {
    Check(appState.bookmarkCount == 0);
    return;
  }
  Check(appState.bookmarkList != nullptr);
  const bool terminated = stored[2 * whole - 2] == 0 && stored[2 * whole - 1] == 0;
  std::size_t count = terminated ? whole - 1 : whole;
  if (count > kMaxCount) count = kMaxCount;
  Check(appState.bookmarkCount == count);
  const std::vector<std::uint8_t> loaded = ListBytes();
  for (std::size_t i = 0; i < 2 * count; ++i) Check(loaded[i] == stored[i]);
  Check(appState.bookmarkList[count] == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (std::getenv("VELMORA_REGISTRY") != nullptr) return 0;
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path base =
      std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
  static const std::filesystem::path folder = base / ("velmora-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  ::setenv("VELMORA_REGISTRY", (folder / "velmora.reg").c_str(), 1);
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::headless::ResetAll();
  fuzz::FuzzInput input(data, size);
  const std::uint32_t type = input.Pick(kTypes);
  const std::span<const std::uint8_t> stored = input.Rest();
  Check(platform::RegistryWrite(settings::ProgramKey, settings::kBookmarks, type, stored).status ==
        platform::RegistryStatus::kOk);

  index::LoadBookmarks();
  if (type == platform::kRegBinary) CheckLoadedFrom(stored);
  const std::vector<std::uint8_t> loaded = ListBytes();
  index::SaveBookmarks();
  const std::optional<platform::RegistryValue> saved =
      platform::RegistryRead(settings::ProgramKey, settings::kBookmarks).value;
  Check(saved && saved->type == platform::kRegBinary);
  Check(saved->data == (loaded.empty() ? std::vector<std::uint8_t>{0, 0} : loaded));

  index::LoadBookmarks();
  Check(appState.bookmarkCount * 2u + 2u == saved->data.size());
  Check(ListBytes() == saved->data);
  index::FreeBookmarks();
  return 0;
}
