// velmora-cli: look into the embedded book and the settings without a
// display.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "platform/memory.h"
#include "state/alloc_or_abort.h"

namespace velmora::cli {
namespace {

// One text serves both a help request (standard output, status 0) and every argument error
// (standard error after the problem, status 2).
constexpr std::string_view kUsage =
    "usage: velmora-cli COMMAND [ARGS]\n"
    "  help, --help, -h        this text\n"
    "  toc [--bookmarks]       the table of contents, one entry a line; with\n"
    "                          --bookmarks headed by the stored bookmarks\n"
    "  text N                  article N, one paragraph a line\n"
    "  stats                   record sizes, compression ratio, exact-fill check\n"
    "  records --dump DIR      write every record as DIR/<resource id>.rec\n"
    "  settings                the stored settings as the reader loads them\n"
    "  render N --out FILE.png article N as the reader's view draws it, options:\n"
    "      --width W --height H      view size in pixels (240 x 320)\n"
    "      --font FACE --size PX     face (default face) and cell height (0: default)\n"
    "      --letterbase 97|224|1488  code of the first letter (1488: Unicode)\n"
    "      --reverse                 with the Reverse option on\n"
    "      --top ROW                 first row shown\n"
    "      --highlight START:END     the stored bytes [START, END) highlighted\n"
    "      --heading-box             the heading box over the bottom of the view\n"
    "      --scale R                 R device pixels per pixel, 1 to 4 (1)\n"
    "  search PATTERN          every hit of PATTERN (reading order: Hebrew letters,\n"
    "                          spaces, '?' any letter, '*' any run) in the order\n"
    "                          Search Again visits them, a line each:\n"
    "                          ARTICLE OFFSET LENGTH <tab> heading <tab> context;\n"
    "                          exit status 1 when nothing is found. Options:\n"
    "      --from N                  start in article N (1)\n"
    "      --count                   print only the number of hits\n"
    "      --limit K                 stop after K hits\n"
    "      --count-by-section        each section and its number of hits, a line\n"
    "                                each (name <tab> count), as Find All lists them\n"
    "  export N                what Copy puts on the clipboard for article N, options:\n"
    "      --format text|rtf         the plain form (UTF-8) or the Rich Text document\n"
    "                                (default: as Copy chooses by the letter base)\n"
    "      --letterbase 97|224|1488  code of the first letter (default: stored)\n"
    "      --reverse                 with the Reverse option on (default: stored)\n"
    "      --append-to FILE          appended to FILE, saved earlier, as Append does\n";

// What asks for the usage text rather than for a command.
constexpr std::string_view kHelpWords[] = {"--help", "-h", "help"};

// Pairs a command word with the function that receives the arguments after it.
struct Command {
  std::string_view name;
  int (*run)(Args);
};

// Matched by exact, case-sensitive comparison with the first argument; the first matching entry
// wins, so names must stay distinct.
constexpr Command kCommands[] = {
    {"toc", TocCommand},         {"text", TextCommand},         {"stats", StatsCommand},
    {"records", RecordsCommand}, {"settings", SettingsCommand}, {"render", RenderCommand},
    {"search", SearchCommand},   {"export", ExportCommand},
};

}  // namespace

int UsageError(std::string_view problem) {
  // %.*s prints a string_view that need not end in a null character; the precision argument must
  // be an int, hence the casts.
  std::fprintf(stderr, "velmora-cli: %.*s\n%.*s", static_cast<int>(problem.size()), problem.data(),
               static_cast<int>(kUsage.size()), kUsage.data());
  return kExitUsage;
}

int PrintUsage() {
  // fwrite writes the text unchanged; kUsage already ends in its own newline.
  std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
  return kExitOk;
}

bool ParseNumber(std::string_view text, long low, long high, long* value) {
  long parsed = 0;
  const char* end = text.data() + text.size();
  // from_chars takes an optional leading minus but no plus sign or spaces, and it reports
  // out-of-range for values beyond long.
  auto [stop, error] = std::from_chars(text.data(), end, parsed);
  // stop != end rejects trailing characters, so "12x" fails, and empty text fails as invalid.
  // Example: ParseNumber("0", 1, 240, &v) fails the range check and leaves v untouched.
  if (error != std::errc() || stop != end || parsed < low || parsed > high) return false;
  *value = parsed;
  return true;
}

}  // namespace velmora::cli

namespace {

using namespace velmora::cli;

// Dispatches on argv[1]: a help word prints the usage, a known command receives argv[2..] as
// views, and anything else is a usage error.
int RunCommandLine(int argc, char** argv) {
  if (argc < 2) return UsageError("no command given");
  // The views point into argv, which lasts for the whole program, so commands may keep them.
  const std::vector<std::string_view> args(argv + 2, argv + argc);
  const std::string_view name = argv[1];
  // Help words count only as the command word; in "toc --help" the flag reaches TocCommand as an
  // argument.
  for (std::string_view help : kHelpWords) {
    if (name == help) return PrintUsage();
  }
  for (const Command& command : kCommands) {
    if (command.name == name) return command.run(args);
  }
  return UsageError("unknown command '" + std::string(name) + "'");
}

}  // namespace

// Running out of memory anywhere prints the program's message on standard
// error and fails the run, whatever the command had done by then.
int main(int argc, char** argv) {
  // The out-of-memory hook is installed first, before any command can allocate.
  velmora::platform::SetOutOfMemoryEnd(velmora::settings::ReportOutOfMemory);
  // kExitFailed is passed as the status for a run cut short by lack of memory.
  const int status = velmora::platform::OrEndForLackOfMemory(
      kExitFailed, [&] { return RunCommandLine(argc, argv); });
  // Checked again after the call: once the out-of-memory ending has begun, the run fails even if
  // the command returned 0.
  return velmora::platform::OutOfMemoryEndBegun() ? kExitFailed : status;
}
