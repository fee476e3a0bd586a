// A copy of the program killed at a random moment of its run, its exit save
// included: the settings file always parses and holds the old state or the
// new one, whole, and what the killed copy left never stands in the way of
// the next. VELMORA_KILL_ROUNDS sets the number of rounds (a long run).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/common/registry_format.h"
#include "platform/messages.h"
#include "resources/ids.h"
#include "state/app_state.h"
#include "state/settings_names.h"
#include "tests/integration/program_fixture.h"
#include "tests/support/test_environment.h"

namespace velmora::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kDefaultRounds = 30;
// Other programs' keys, so that the save has a file of some size to write.
constexpr int kPaddingKeys = 20000;
constexpr std::uint32_t kOldArticle = 1;
constexpr std::uint32_t kOldPosition = 7;
constexpr std::uint32_t kNewArticle = 2;
constexpr std::uint32_t kNewPosition = 3;

std::string OldFile() {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  for (int i = 0; i < kPaddingKeys; ++i) {
    text += "[HKEY_CURRENT_USER\\Sw\\K" + std::to_string(i) + "]\n\"V\"=dword:1\n";
  }
  char values[200];
  std::snprintf(values, sizeof values,
                "[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n\"FontName\"=\"Tahoma\"\n"
                "\"Lesson\"=dword:%08x\n\"LastPosition\"=dword:%08x\n",
                kOldArticle, kOldPosition);
  return text + values;
}

std::optional<platform::RegistryModel> ParseFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  return platform::ParseRegistryFile(bytes).model;
}

std::optional<std::uint32_t> Dword(const platform::RegistryModel& model, std::string_view name) {
  const std::string path =
      std::string(platform::kCurrentUserRoot) + "\\" + std::string(settings::ProgramKey);
  const platform::RegistryKey* key = platform::FindRegistryKey(model, path);
  const platform::RegistryEntry* entry =
      key != nullptr ? platform::FindRegistryEntry(*key, name) : nullptr;
  if (entry == nullptr || entry->value.data.size() != 4) return std::nullopt;
  const std::vector<std::uint8_t>& d = entry->value.data;
  return d[0] | (d[1] << 8) | (d[2] << 16) | (static_cast<std::uint32_t>(d[3]) << 24);
}

class KillDuringSaveTest : public ProgramTest {
 protected:
  // A copy of the program in a child: it starts on the file, moves to the
  // new article and row, and exits, which saves.
  pid_t RunCopy() {
    const pid_t child = ::fork();
    if (child != 0) return child;
    Start();
    Command(resources::kCmdNextArticle);
    for (std::uint32_t i = 0; i < kNewPosition; ++i) Key(platform::VK_DOWN);
    Command(resources::kCmdExit);
    ::_exit(appState.currentArticle == kNewArticle ? 0 : 1);
  }
};

TEST_F(KillDuringSaveTest, LeavesTheOldStateOrTheNewWholeAndNothingInTheWay) {
  const char* rounds_variable = std::getenv("VELMORA_KILL_ROUNDS");
  const int rounds = rounds_variable != nullptr ? std::atoi(rounds_variable) : kDefaultRounds;
  const fs::path file = RegistryFile();
  const std::string old = OldFile();
  // Written an hour ago, as a file left by the last run usually is.
  auto writeOld = [&] {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << old;
    const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, file.c_str(), times, 0);
  };

  // One undisturbed run measures how long a copy lives.
  writeOld();
  const Clock::time_point begun = Clock::now();
  int status = 0;
  const pid_t calm = RunCopy();
  ASSERT_EQ(::waitpid(calm, &status, 0), calm);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto lifetime =
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - begun).count();

  std::mt19937 random(20261213);
  std::uniform_int_distribution<long> delay(0, lifetime + lifetime / 10);
  int oldKept = 0;
  int newSaved = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    writeOld();
    const pid_t child = RunCopy();
    ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    const std::optional<platform::RegistryModel> model = ParseFile(file);
    ASSERT_TRUE(model) << "the file parses";
    ASSERT_EQ(model->keys.size(), static_cast<std::size_t>(kPaddingKeys) + 1);
    const auto article = Dword(*model, settings::kLesson);
    const auto position = Dword(*model, settings::kLastPosition);
    ASSERT_TRUE(article && position);
    if (*article == kOldArticle) {
      EXPECT_EQ(*position, kOldPosition);
      ++oldKept;
    } else {
      EXPECT_EQ(*article, kNewArticle);
      EXPECT_EQ(*position, kNewPosition);
      ++newSaved;
    }
  }
  std::printf("%d rounds: %d kept the old state, %d saved the new one\n", rounds, oldKept,
              newSaved);

  // The next copy starts and saves whatever the killed ones left, and clears
  // their temporary files away.
  writeOld();
  const pid_t last = RunCopy();
  ASSERT_EQ(::waitpid(last, &status, 0), last);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::optional<platform::RegistryModel> model = ParseFile(file);
  ASSERT_TRUE(model);
  EXPECT_EQ(Dword(*model, settings::kLesson), kNewArticle);
  for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.starts_with(file.filename().string() + ".tmp.")) << name;
  }
}

}  // namespace
}  // namespace velmora::test
