// What every benchmark prints after Google Benchmark's table: each measured
// time as a multiple of its baseline's, measured in the same run, so that the
// figure means something on any machine.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora::bench {

// A benchmark and the baseline it is read against, by name: the function's
// name, then "/" and its arguments when it has any ("LayoutBook/240").
struct Comparison {
  std::string measured;
  std::string baseline;
};

// Wall-clock and processor time of one benchmark, in its own unit.
struct Times {
  double real = 0;
  double processor = 0;
};

// The console table, then a line per comparison whose two benchmarks ran:
// the ratio by wall-clock time and by processor time (the steadier of the
// two on a busy machine). With repetitions, the median stands for them.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::initializer_list<Comparison> comparisons);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

  // The times of a benchmark that ran, for lines of a program's own.
  std::optional<Times> Find(const std::string& name) const;

 private:
  std::vector<Comparison> comparisons_;
  std::map<std::string, Times> times_;
};

// Initialises Google Benchmark with the command line, runs the benchmarks it
// selects through `reporter` and shuts it down. Returns main's status: 1 for
// an argument it does not know.
int RunBenchmarks(int argc, char** argv, RatioReporter& reporter);

}  // namespace velmora::bench
