/*
 * Keeps the adjusted real and processor times of each reported run under its benchmark's name, and
 * passes every run on to the console table. Once the table is finished, it prints a ratio line for
 * each comparison whose two names were recorded. Find is the single lookup that both the ratio
 * lines and a program's own lines go through.
 */
#include "ratio_reporter.h"

#include <cstdio>

namespace velmora::bench {

RatioReporter::RatioReporter(std::initializer_list<Comparison> comparisons)
    : comparisons_(comparisons) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    // Of the aggregates only the median is kept; a run whose key is already in the map replaces
    // the earlier entry.
    if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
    const std::string& args = run.run_name.args;
    times_[run.run_name.function_name + (args.empty() ? "" : "/" + args)] = {
        run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  for (const Comparison& comparison : comparisons_) {
    const std::optional<Times> measured = Find(comparison.measured);
    const std::optional<Times> baseline = Find(comparison.baseline);
    // A name that never ran, or a baseline time of zero, prints no line rather than dividing by
    // zero.
    if (!measured || !baseline || baseline->real <= 0 || baseline->processor <= 0) continue;
    std::printf("%s takes %.2f times the time of %s (%.2f by processor time)\n",
                comparison.measured.c_str(), measured->real / baseline->real,
                comparison.baseline.c_str(), measured->processor / baseline->processor);
  }
}

std::optional<Times> RatioReporter::Find(const std::string& name) const {
  const auto found = times_.find(name);
  if (found == times_.end()) return std::nullopt;
  return found->second;
}

int RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace velmora::bench
