// The table of scripts/bench: budgets read from their file, each benchmark's repetitions from
// the library's JSON, and the verdicts that decide the script's exit status.
#include <sstream>

#include <gtest/gtest.h>

#include "tools/benchreport/bench_report.h"

namespace {

using benchreport::Budget;
using benchreport::Row;
using nlohmann::json;

// Feeds the parser from a string instead of the budget file, so each test shows the lines it
// depends on.
std::vector<Budget> budgets(const std::string& text) {
  std::istringstream in(text);
  return benchreport::parseBudgets(in);
}

// One benchmark's entry as the library writes it for a repetition.
json repetition(const std::string& runName, double realTime, const std::string& unit,
                json counters = json::object()) {
  json b = {{"name", runName}, {"run_name", runName}, {"run_type", "iteration"},
            {"real_time", realTime}, {"cpu_time", realTime}, {"time_unit", unit}};
  // Counters sit at the top level of an entry, beside real_time, as Google Benchmark writes them,
  // so a counter is looked up by its own name.
  b.update(counters);
  return b;
}

// The name carries the statistic as a suffix while run_name stays that of the benchmark, so an
// aggregate can be matched to its repetitions; run_type tells the two apart.
json aggregate(const std::string& runName, const std::string& which, double realTime,
               const std::string& unit, json counters = json::object()) {
  json b = {{"name", runName + "_" + which}, {"run_name", runName}, {"run_type", "aggregate"},
            {"aggregate_name", which}, {"real_time", realTime}, {"time_unit", unit}};
  b.update(counters);
  return b;
}

json run(std::vector<json> entries) { return {{"benchmarks", entries}}; }

// Gives a reference into the caller's rows, which must outlive it. A missing row is recorded as a
// failure and answered with an empty one.
const Row& rowOf(const std::vector<Row>& rows, const std::string& benchmark,
                 const std::string& value, int cores) {
  for (const Row& r : rows) {
    if (r.benchmark == benchmark && r.value == value && r.cores == cores) return r;
  }
  // Static, so the reference returned for a missing row stays valid after the function ends.
  static const Row none;
  ADD_FAILURE() << "no row " << benchmark << " " << value << " on " << cores;
  return none;
}

TEST(BenchBudgets, LinesGiveBenchmarkValueCoresLimitAndUnit) {
  const auto b = budgets(
      "# a comment\n"
      "\n"
      "bench_a/BM_X   time   1,2  0.25 ms   # and one after\n"
      "bench_a/BM_X   ratio  2    1.10 x\n");
  // Fatal on purpose, as the checks below index both entries. Two entries from four lines also
  // show that comment and blank lines give none.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].benchmark, "bench_a/BM_X");
  EXPECT_EQ(b[0].value, "time");
  EXPECT_EQ(b[0].cores, (std::vector<int>{1, 2}));
  EXPECT_DOUBLE_EQ(b[0].limit, 0.25);
  EXPECT_EQ(b[0].unit, "ms");
  EXPECT_EQ(b[1].cores, (std::vector<int>{2}));
}

TEST(BenchBudgets, ABadLineIsRefusedByItsNumber) {
  const char* bad[] = {
      "bench_a/BM_X time 1,2 0.25",           // no unit
      "bench_a/BM_X time 1,2 0.25 ms extra",  // a word too many
      "bench_a/BM_X time one 0.25 ms",        // cores not numbers
      "bench_a/BM_X time 0 0.25 ms",          // no such core count
      "bench_a/BM_X time 1,,2 0.25 ms",
      "bench_a/BM_X time 2 fast ms",          // limit not a number
      "bench_a/BM_X time 2 -1 ms",            // nor positive
      "bench_a/BM_X time 2 0.25ms ms",
      "bench_a/BM_X time 2 3 minutes",        // a time unit the library does not use
  };
  // Each bad line is tried on its own, so one refusal cannot hide another line that gets through.
  for (const char* line : bad) {
    SCOPED_TRACE(line);
    // The comment line in front makes the bad line number 2, which shows that skipped lines are
    // counted too. A line that parses without an exception reaches the explicit failure.
    try {
      (void)budgets(std::string("# first\n") + line + "\n");
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("budget line 2: ")) << e.what();
    }
  }
}

TEST(BenchNames, TheLibrarysSettingSuffixesAreLeftOut) {
  const std::pair<const char*, const char*> cases[] = {
      {"BM_Frame/play/min_time:1.000/manual_time", "BM_Frame/play"},
      {"BM_FirstFrame/play/iterations:3", "BM_FirstFrame/play"},
      {"BM_Store/real_time", "BM_Store"},
      {"BM_Build/threads:2/repeats:5", "BM_Build"},
      {"BM_BuildScreen/MainScreen", "BM_BuildScreen/MainScreen"},  // its own parts stay
      {"BM_Plain", "BM_Plain"},
  };
  // Settings are dropped wherever several follow each other, as in threads and repeats, while a
  // part such as "play" or "MainScreen" belongs to the name and stays.
  for (const auto& [raw, plain] : cases) EXPECT_EQ(benchreport::plainName(raw), plain) << raw;
}

TEST(BenchTable, RepetitionsGiveMedianMinAndMaxInTheBudgetsUnit) {
  const auto b = budgets(
      "bench_r/BM_Frame/play time 1,2 8 ms\n"
      "bench_r/BM_Frame/play ratio 1,2 1.10 x\n");
  // The raw name carries its settings and no executable. To meet its budget it has to lose the
  // settings and gain "bench_r/" in front.
  const std::string name = "BM_Frame/play/min_time:1.000/manual_time";
  // Filled by successive addRun() calls, one for each core count, and turned into rows only once
  // all runs are in.
  std::vector<benchreport::Series> series;
  // Reported in microseconds; the repetitions out of order, the library's own aggregates after.
  benchreport::addRun(run({repetition(name, 7000, "us", {{"ratio", 1.02}, {"plain_ms", 6.9}}),
                           repetition(name, 9000, "us", {{"ratio", 1.20}, {"plain_ms", 7.5}}),
                           repetition(name, 6000, "us", {{"ratio", 1.05}, {"plain_ms", 5.7}}),
                           aggregate(name, "median", 123456, "us", {{"ratio", 9.0}})}),
                      "bench_r", 1, b, series);
  benchreport::addRun(run({repetition(name, 8000, "us", {{"ratio", 1.00}}),
                           repetition(name, 8500, "us", {{"ratio", 1.30}})}),
                      "bench_r", 2, b, series);
  const auto rows = benchreport::makeRows(series, b);
  ASSERT_EQ(rows.size(), 4u) << "time and ratio, each on one core then two; plain_ms has no budget";

  const Row& time1 = rowOf(rows, "bench_r/BM_Frame/play", "time", 1);
  EXPECT_EQ(time1.unit, "ms");
  // Sorted, the repetitions are 6000, 7000 and 9000 us; the middle one is 7 ms in the budget's
  // unit. The library's own median of 123456 is ignored because there are repetitions to use.
  EXPECT_DOUBLE_EQ(*time1.median, 7.0);
  EXPECT_DOUBLE_EQ(*time1.min, 6.0);
  EXPECT_DOUBLE_EQ(*time1.max, 9.0);
  EXPECT_EQ(time1.verdict, "ok");
  const Row& time2 = rowOf(rows, "bench_r/BM_Frame/play", "time", 2);
  // (8000 + 8500) / 2 = 8250 us, which is 8.25 ms.
  EXPECT_DOUBLE_EQ(*time2.median, 8.25) << "an even count's median is the mean of the middle two";
  // The excess is 8.25 - 8 = 0.25 ms, and the percentage is taken from the budget: 0.25 / 8 =
  // 3.125 %, printed with two decimals.
  EXPECT_EQ(time2.verdict, "OVER by 0.25 ms (3.12 %)");
  EXPECT_TRUE(time2.failed());
  const Row& ratio1 = rowOf(rows, "bench_r/BM_Frame/play", "ratio", 1);
  // The repetition at 1.20 is over the 1.10 budget, but the verdict looks at the median alone, so
  // one slow run does not fail the row.
  EXPECT_DOUBLE_EQ(*ratio1.median, 1.05);
  EXPECT_EQ(ratio1.verdict, "ok");
  // The median of 1.00 and 1.30 is 1.15, over by 0.05, and 0.05 / 1.10 is 4.55 %.
  EXPECT_EQ(rowOf(rows, "bench_r/BM_Frame/play", "ratio", 2).verdict, "OVER by 0.05 x (4.55 %)");
  // Rows of the same benchmark and value follow each other by rising core count.
  EXPECT_EQ(rows[0].cores, 1);
  EXPECT_EQ(rows[1].cores, 2);
}

TEST(BenchTable, AMedianAtItsBudgetHolds) {
  const auto b = budgets("bench_s/BM_Write time 1 50 us\n");
  std::vector<benchreport::Series> series;
  // 50000 ns is exactly the 50 us allowed. The limit itself still passes, and only a median above
  // it is over.
  benchreport::addRun(run({repetition("BM_Write", 50000, "ns")}), "bench_s", 1, b, series);
  EXPECT_EQ(benchreport::makeRows(series, b).at(0).verdict, "ok");
}

TEST(BenchTable, FailuresAndGapsShowInTheirRows) {
  const auto b = budgets(
      "bench_x/BM_Broken time 1 1 ms\n"
      "bench_x/BM_Gone time 1,2 1 ms\n"
      "bench_x/BM_OwnRepeats time 1 1 ms\n");
  std::vector<benchreport::Series> series;
  // The time of 0 would fit the 1 ms budget easily, so the error has to take precedence over the
  // measurement.
  json broken = repetition("BM_Broken", 0, "ms");
  broken["error_occurred"] = true;
  broken["error_message"] = "the content is not generated";
  benchreport::addRun(run({broken,
                           // Asks for its own aggregates only: a median, no repetitions.
                           aggregate("BM_OwnRepeats", "mean", 0.9, "ms"),
                           aggregate("BM_OwnRepeats", "median", 0.8, "ms"),
                           repetition("BM_Unbudgeted", 3, "ms")}),
                      "bench_x", 1, b, series);
  const auto rows = benchreport::makeRows(series, b);

  const Row& failed = rowOf(rows, "bench_x/BM_Broken", "time", 1);
  EXPECT_EQ(failed.verdict, "error: the content is not generated");
  EXPECT_TRUE(failed.failed());
  // The budget asks for one and two cores and the run has neither. Each core count gets a failed
  // row of its own, so a benchmark that disappears cannot pass unnoticed.
  for (int cores : {1, 2}) {
    const Row& gone = rowOf(rows, "bench_x/BM_Gone", "time", cores);
    EXPECT_EQ(gone.verdict, "not run");
    EXPECT_TRUE(gone.failed());
  }
  const Row& own = rowOf(rows, "bench_x/BM_OwnRepeats", "time", 1);
  // Without repetitions the library's median aggregate is taken, not the mean of 0.9. A minimum
  // and maximum cannot be derived from it, so both stay empty.
  EXPECT_DOUBLE_EQ(*own.median, 0.8);
  EXPECT_FALSE(own.min.has_value());
  EXPECT_FALSE(own.max.has_value());
  EXPECT_EQ(own.verdict, "ok");
  const Row& free = rowOf(rows, "bench_x/BM_Unbudgeted", "time", 1);
  // A time without a budget is still listed but does not fail, whereas a counter without one, like
  // plain_ms above, gets no row at all.
  EXPECT_EQ(free.verdict, "no budget");
  EXPECT_EQ(free.unit, "ms") << "shown in the benchmark's own unit";
  EXPECT_FALSE(free.failed());
}

TEST(BenchTable, ARunOfSomeExecutablesHoldsOnlyTheirBudgets) {
  const auto all = budgets(
      "bench_a/BM_One time 1 1 ms\n"
      "bench_b/BM_Two time 1 1 ms\n"
      "bench_ab/BM_Three time 1 1 ms\n");
  // The whole executable name has to match: "bench_ab" begins with "bench_a" and is still left
  // out. Otherwise a partial run would report its benchmarks as not run.
  const auto kept = benchreport::budgetsOf(all, {"bench_a"});
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].benchmark, "bench_a/BM_One");
}

TEST(BenchTable, TheTableHasAHeaderAndALineARow) {
  const auto b = budgets("bench_r/BM_Frame time 1 8 ms\nbench_r/BM_Frame ratio 1 1.10 x\n");
  std::vector<benchreport::Series> series;
  benchreport::addRun(run({repetition("BM_Frame", 4, "ms", {{"ratio", 1.1}})}), "bench_r", 1, b, series);
  // The finished text is read back line by line, so the checks follow the table as it is printed.
  std::istringstream table(benchreport::formatTable(benchreport::makeRows(series, b)));
  std::vector<std::string> lines;
  for (std::string line; std::getline(table, line);) lines.push_back(line);
  // One header, then one line for the time and one for the counter.
  ASSERT_EQ(lines.size(), 3u);
  for (const char* column : {"benchmark", "cores", "median", "min", "max", "budget", "ratio", "verdict"}) {
    EXPECT_NE(lines[0].find(column), std::string::npos) << column;
  }
  // The space after the name makes sure the time row shows the bare benchmark name; a counter's
  // row adds its name in brackets, as the last line does.
  EXPECT_TRUE(lines[1].starts_with("bench_r/BM_Frame ")) << lines[1];
  EXPECT_NE(lines[1].find("4.00 ms"), std::string::npos) << lines[1];
  // 4 ms measured against a budget of 8 ms gives 0.5.
  EXPECT_NE(lines[1].find("0.5 "), std::string::npos) << "the ratio to the budget: " << lines[1];
  EXPECT_TRUE(lines[2].starts_with("bench_r/BM_Frame [ratio] ")) << lines[2];
  EXPECT_NE(lines[2].find("1.10 x"), std::string::npos) << lines[2];
}

}  // namespace
