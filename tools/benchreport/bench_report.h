// The table scripts/bench prints: every benchmark's repetitions, from Google Benchmark's JSON
// output of runs on one core and on two, held against the budgets of bench/budgets.tsv.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace benchreport {

// One line of the budget table: the median of `value` ("time" for the wall-clock time of an
// iteration, else a counter's name) of `benchmark` ("executable/benchmark name") stays at or
// under `limit` `unit` in runs on each of `cores`.
struct Budget {
  std::string benchmark;
  std::string value;
  std::vector<int> cores;
  double limit = 0;
  std::string unit;
};

// The table's lines, with `#` comments and blank lines skipped; throws std::runtime_error
// naming the line for one that is not "BENCHMARK VALUE CORES LIMIT UNIT" with a time unit
// (ns, us, ms, s) for "time" and a positive limit.
[[nodiscard]] std::vector<Budget> parseBudgets(std::istream& in);

// The budgets of the given executables only (a run of some of them says nothing of the rest).
[[nodiscard]] std::vector<Budget> budgetsOf(const std::vector<Budget>& budgets,
                                            const std::vector<std::string>& executables);

// The measured values of one benchmark's value in the runs on one core count: one sample a
// repetition. Times are in nanoseconds.
struct Series {
  std::string benchmark;
  std::string value;
  int cores = 0;
  std::vector<double> samples;
  // Only the benchmark's own aggregates came out (it asks for them itself): `samples` holds
  // their median alone, and min and max are unknown.
  bool aggregatesOnly = false;
  std::string error;  // the benchmark stopped itself with this reason
  std::string ownUnit;  // the time unit the benchmark reports in
};

// The benchmark's name without the suffixes the library adds for its settings
// ("/min_time:1.000", "/iterations:3", "/manual_time", "/real_time", ...).
[[nodiscard]] std::string plainName(const std::string& runName);

// Adds the series of one executable's run on `cores` cores: the time of every benchmark, and
// the counters that some budget names.
void addRun(const nlohmann::json& run, const std::string& executable, int cores,
            const std::vector<Budget>& budgets, std::vector<Series>& out);

struct Row {
  std::string benchmark;
  std::string value;
  int cores = 0;
  std::string unit;
  std::optional<double> median, min, max;  // in `unit`
  std::optional<double> limit;
  std::string verdict;  // "ok", "OVER by D (P %)", "no budget", "not run", "error: ..."
  [[nodiscard]] bool failed() const;
};

// The table's rows in the order the benchmarks ran, each one core then two; a budget whose
// benchmark gave nothing shows as "not run".
[[nodiscard]] std::vector<Row> makeRows(const std::vector<Series>& series,
                                        const std::vector<Budget>& budgets);

// The rows as aligned text columns with a header line.
[[nodiscard]] std::string formatTable(const std::vector<Row>& rows);

}  // namespace benchreport
