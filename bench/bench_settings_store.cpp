// The settings store on a large file (20,000 keys of other programs beside
// the program's values, about 1 MB): what a start and an exit do to it (the
// reads of the start, "Program Path", then one save of the state), next to a
// baseline measured in the same run: reading the file's bytes once and
// writing them to a new file with a flush and a rename, which any store has
// to do at least.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "ratio_reporter.h"

namespace {

using namespace velmora;
namespace fs = std::filesystem;

constexpr int kOtherKeys = 20000;
constexpr std::string_view kProgramKey = "Software\\Quorvane\\Velmora";
constexpr std::string_view kDeviceKey = "software\\Quorvane";
constexpr const char* kStartReads[] = {"FontName",      "SearchString", "FontSize",
                                       "FontAsciiBase", "LastPosition", "Flags",
                                       "Lesson",        "WindowPlace",  "Bookmarks"};
constexpr const char* kDeviceReads[] = {"IgnoreActivate", "FullScreen", "AllowSipInHebrewSearch",
                                        "MenuBarOnBottom", "SurroundingGutter"};

fs::path Folder() {
  return fs::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
}

std::string LargeFile() {
  std::string text = "Windows Registry Editor Version 5.00\n\n";
  for (int i = 0; i < kOtherKeys; ++i) {
    text +=
        "[HKEY_CURRENT_USER\\Other\\Key" + std::to_string(i) + "]\n\"Value\"=dword:00000001\n\n";
  }
  return text +
         "[HKEY_CURRENT_USER\\Software\\Quorvane\\Velmora]\n\"FontName\"=\"Tahoma\"\n"
         "\"Lesson\"=dword:00000005\n\"LastPosition\"=dword:00000003\n";
}

// A fresh copy of the large file, last written an hour ago as a file left by
// the last run is.
fs::path FreshCopy(const std::string& text, int round) {
  const fs::path path = Folder() / ("velmora-" + std::to_string(round) + ".reg");
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  const timespec times[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, 0);
  return path;
}

std::vector<std::uint8_t> Dword(std::uint32_t n) {
  return {static_cast<std::uint8_t>(n), static_cast<std::uint8_t>(n >> 8),
          static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 24)};
}

// Runs `body` on a fresh copy of the large file per iteration, the copy made
// and removed outside the timing.
template <class Body>
void OnFreshCopies(benchmark::State& state, Body body) {
  const std::string text = LargeFile();
  fs::create_directories(Folder());
  int round = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path path = FreshCopy(text, round++);
    state.ResumeTiming();
    body(path);
    state.PauseTiming();
    fs::remove(path);
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_StartAndExitSave(benchmark::State& state) {
  OnFreshCopies(state, [&](const fs::path& path) {
    ::setenv("VELMORA_REGISTRY", path.c_str(), 1);
    for (const char* name : kDeviceReads) {
      benchmark::DoNotOptimize(platform::RegistryRead(kDeviceKey, name));
    }
    platform::RegistryWrite(kProgramKey, "Program Path", platform::kRegSz, Dword(0));
    for (const char* name : kStartReads) {
      benchmark::DoNotOptimize(platform::RegistryRead(kProgramKey, name));
    }
    platform::RegistryBeginSave();
    platform::RegistryWrite(kProgramKey, "Lesson", platform::kRegDword, Dword(6));
    platform::RegistryWrite(kProgramKey, "LastPosition", platform::kRegDword, Dword(9));
    platform::RegistryWrite(kProgramKey, "Flags", platform::kRegDword, Dword(0xD1140040));
    platform::RegistryWrite(kProgramKey, "Bookmarks", platform::kRegBinary, Dword(5));
    if (!platform::RegistryEndSave()) state.SkipWithError("the save failed");
  });
}

void BM_BaselineReadOnceWriteOnce(benchmark::State& state) {
  OnFreshCopies(state, [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), path.c_str());
  });
}

BENCHMARK(BM_StartAndExitSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BaselineReadOnceWriteOnce)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  velmora::bench::RatioReporter reporter(
      {{"BM_StartAndExitSave", "BM_BaselineReadOnceWriteOnce"}});
  const int status = velmora::bench::RunBenchmarks(argc, argv, reporter);
  fs::remove_all(Folder());
  return status;
}
