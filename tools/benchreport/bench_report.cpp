/*
 * Checks benchmark results against a text file of budgets and lays the outcome out as a table.
 * parseBudgets reads the limits and budgetsOf narrows them to chosen executables; addRun then
 * collects results from JSON into a shared list of series, one per benchmark, value and core
 * count. makeRows joins series and budgets into rows with a verdict, and formatTable prints them.
 * Budgets must be known before addRun, because it keeps a counter only if a budget names it. Times
 * stay in nanoseconds until makeRows converts them for display.
 */
#include "tools/benchreport/bench_report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <istream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace benchreport {
namespace {

// Also serves parseBudgets as the list of units a time budget may use.
const std::map<std::string, double>& nanosPerUnit() {
  static const std::map<std::string, double> units{{"ns", 1.0}, {"us", 1e3}, {"ms", 1e6}, {"s", 1e9}};
  return units;
}

double toNanos(double v, const std::string& unit) {
  const auto it = nanosPerUnit().find(unit);
  if (it == nanosPerUnit().end()) throw std::runtime_error("unknown time unit '" + unit + "'");
  return v * it->second;
}

// Turns "1,2" into {1, 2}. One bad part empties the whole result, which parseBudgets reports as an
// error.
std::vector<int> parseCores(const std::string& text) {
  std::vector<int> cores;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    std::size_t used = 0;
    int n = 0;
    try {
      n = std::stoi(part, &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // Comparing used with the length rejects trailing text such as "2x". An empty part, as in
    // "1,,2", has length 0 and matches, so n < 1 is what catches it.
    if (used != part.size() || n < 1) return {};
    cores.push_back(n);
  }
  return cores;
}

bool budgetNames(const std::vector<Budget>& budgets, const std::string& benchmark,
                 const std::string& value) {
  return std::any_of(budgets.begin(), budgets.end(), [&](const Budget& b) {
    return b.benchmark == benchmark && b.value == value;
  });
}

// Finds the series or appends a new one. The reference holds only until the next append, which may
// move the vector's contents, so addRun finishes with the time series before it asks for a
// counter's.
Series& seriesFor(std::vector<Series>& out, const std::string& benchmark, const std::string& value,
                  int cores) {
  for (Series& s : out) {
    if (s.benchmark == benchmark && s.value == value && s.cores == cores) return s;
  }
  out.push_back(Series{.benchmark = benchmark, .value = value, .cores = cores});
  return out.back();
}

// Takes a copy because it sorts. The list must not be empty, which makeRows checks first. {3, 1,
// 2, 10} gives (2 + 3) / 2 = 2.5.
double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

std::string number(double v) {
  char buf[32];
  const double a = std::fabs(v);
  // Three significant figures, without exponents.
  std::snprintf(buf, sizeof buf, a >= 100 ? "%.0f" : a >= 10 ? "%.1f" : a >= 1 ? "%.2f" : "%.3g", v);
  return buf;
}

std::string withUnit(const std::optional<double>& v, const std::string& unit) {
  if (!v) return "-";
  return unit.empty() ? number(*v) : number(*v) + " " + unit;
}

}  // namespace

// Text from a '#' on is dropped and blank lines are skipped, but both still count towards the line
// number in messages. The first bad line throws, so a caller never gets a partial list.
std::vector<Budget> parseBudgets(std::istream& in) {
  std::vector<Budget> budgets;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    const auto bad = [&](const std::string& why) {
      return std::runtime_error("budget line " + std::to_string(lineNo) + ": " + why);
    };
    if (w.size() != 5) throw bad("want BENCHMARK VALUE CORES LIMIT UNIT");
    Budget b{.benchmark = w[0], .value = w[1], .cores = parseCores(w[2]), .unit = w[4]};
    if (b.cores.empty()) throw bad("cores '" + w[2] + "' is not a list like 1,2");
    std::size_t used = 0;
    try {
      b.limit = std::stod(w[3], &used);
    } catch (const std::exception&) {
      used = 0;
    }
    // std::stod also accepts "inf" and "nan", hence the finite check. Zero is refused too, since
    // makeRows and formatTable divide by the limit.
    if (used != w[3].size() || !(b.limit > 0) || !std::isfinite(b.limit)) {
      throw bad("limit '" + w[3] + "' is not a positive number");
    }
    // Only times are converted between units; for other values the unit is just a label, so any
    // word will do.
    if (b.value == "time" && !nanosPerUnit().contains(b.unit)) {
      throw bad("a time budget wants ns, us, ms or s, not '" + b.unit + "'");
    }
    budgets.push_back(std::move(b));
  }
  return budgets;
}

// The executable is the part of the name before the first slash. Budgets left in for programs that
// did not run would show up as "not run" rows, which count as failed.
std::vector<Budget> budgetsOf(const std::vector<Budget>& budgets,
                              const std::vector<std::string>& executables) {
  std::vector<Budget> kept;
  for (const Budget& b : budgets) {
    const std::string exe = b.benchmark.substr(0, b.benchmark.find('/'));
    if (std::find(executables.begin(), executables.end(), exe) != executables.end()) kept.push_back(b);
  }
  return kept;
}

// Strips settings from the end until a part is something else:
// "BM_Sort/1024/min_time:0.500/real_time" loses two parts and becomes "BM_Sort/1024". This lets a
// budget name stay the same when the run settings change.
std::string plainName(const std::string& runName) {
  static const char* const kSettingSuffixes[] = {"min_time:", "min_warmup_time:", "iterations:",
                                                  "repeats:", "threads:"};
  static const char* const kTimeSuffixes[] = {"manual_time", "real_time", "process_time"};
  std::string name = runName;
  for (;;) {
    const auto slash = name.rfind('/');
    if (slash == std::string::npos) return name;
    const std::string last = name.substr(slash + 1);
    const bool setting =
        std::any_of(std::begin(kSettingSuffixes), std::end(kSettingSuffixes),
                    [&](const char* p) { return last.rfind(p, 0) == 0; }) ||
        std::any_of(std::begin(kTimeSuffixes), std::end(kTimeSuffixes),
                    [&](const char* p) { return last == p; });
    if (!setting) return name;
    name.erase(slash);
  }
}

void addRun(const nlohmann::json& run, const std::string& executable, int cores,
            const std::vector<Budget>& budgets, std::vector<Series>& out) {
  // Adds nothing and reports nothing here; makeRows later shows budgets without a series as "not
  // run".
  if (!run.contains("benchmarks") || !run["benchmarks"].is_array()) return;
  // Benchmarks with repetitions of their own: their aggregates, used when nothing else came.
  std::map<std::string, const nlohmann::json*> medians;
  std::vector<std::string> withSamples;
  for (const nlohmann::json& b : run["benchmarks"]) {
    const std::string runName = b.value("run_name", b.value("name", std::string()));
    const std::string benchmark = executable + "/" + plainName(runName);
    const std::string type = b.value("run_type", std::string("iteration"));
    // Medians are set aside, as pointers into run, until the whole array has been read and it is
    // known which benchmarks have samples.
    if (type == "aggregate") {
      if (b.value("aggregate_name", std::string()) == "median") medians[benchmark] = &b;
      continue;
    }
    Series& time = seriesFor(out, benchmark, "time", cores);
    // One failed repetition marks the whole series, and makeRows looks at the error before any
    // samples.
    if (b.value("error_occurred", false)) {
      time.error = b.value("error_message", std::string("failed"));
      continue;
    }
    time.ownUnit = b.value("time_unit", std::string("ns"));
    time.samples.push_back(toNanos(b.value("real_time", 0.0), time.ownUnit));
    withSamples.push_back(benchmark);
    // Counters sit beside the standard fields in the same object, so a budget's value name picks
    // them out. They are stored as they come, without conversion.
    for (const auto& [key, v] : b.items()) {
      if (v.is_number() && budgetNames(budgets, benchmark, key)) {
        seriesFor(out, benchmark, key, cores).samples.push_back(v.get<double>());
      }
    }
  }
  for (const auto& [benchmark, b] : medians) {
    if (std::find(withSamples.begin(), withSamples.end(), benchmark) != withSamples.end()) continue;
    Series& time = seriesFor(out, benchmark, "time", cores);
    if (!time.error.empty()) continue;
    // The median is assigned, not appended, so it stands alone as the series' one sample. The flag
    // makes makeRows leave min and max empty, as a median says nothing about the spread.
    time.aggregatesOnly = true;
    time.ownUnit = b->value("time_unit", std::string("ns"));
    time.samples = {toNanos(b->value("real_time", 0.0), time.ownUnit)};
    for (const auto& [key, v] : b->items()) {
      if (v.is_number() && budgetNames(budgets, benchmark, key)) {
        Series& counter = seriesFor(out, benchmark, key, cores);
        counter.aggregatesOnly = true;
        counter.samples = {v.get<double>()};
      }
    }
  }
}

// A new verdict text counts as a failure unless it is added here; "not run" is one already.
bool Row::failed() const { return verdict != "ok" && verdict != "no budget"; }

std::vector<Row> makeRows(const std::vector<Series>& series, const std::vector<Budget>& budgets) {
  std::vector<Row> rows;
  // Benchmarks in the order they first ran, then each value, then its core counts.
  std::vector<std::pair<std::string, std::string>> keys;
  for (const Series& s : series) {
    const std::pair<std::string, std::string> k{s.benchmark, s.value};
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  for (const Budget& b : budgets) {
    const std::pair<std::string, std::string> k{b.benchmark, b.value};
    if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  }
  for (const auto& [benchmark, value] : keys) {
    std::vector<int> coreCounts;
    for (const Series& s : series) {
      if (s.benchmark == benchmark && s.value == value) coreCounts.push_back(s.cores);
    }
    // Adds core counts that have a budget but no result: measured on 1 with a budget for 1,2 gives
    // a second row, "not run".
    for (const Budget& b : budgets) {
      if (b.benchmark != benchmark || b.value != value) continue;
      for (int c : b.cores) {
        if (std::find(coreCounts.begin(), coreCounts.end(), c) == coreCounts.end()) coreCounts.push_back(c);
      }
    }
    std::sort(coreCounts.begin(), coreCounts.end());
    for (int cores : coreCounts) {
      Row row{.benchmark = benchmark, .value = value, .cores = cores};
      // The search does not stop at a match, so a later budget for the same benchmark, value and
      // cores wins.
      const Budget* budget = nullptr;
      for (const Budget& b : budgets) {
        if (b.benchmark == benchmark && b.value == value &&
            std::find(b.cores.begin(), b.cores.end(), cores) != b.cores.end()) {
          budget = &b;
        }
      }
      const Series* s = nullptr;
      for (const Series& candidate : series) {
        if (candidate.benchmark == benchmark && candidate.value == value && candidate.cores == cores) {
          s = &candidate;
        }
      }
      double scale = 1.0;
      if (value == "time") {
        // The budget's unit comes first so that median and limit compare directly: 2,500,000 ns
        // with a budget in ms is divided by 1e6 to give 2.5.
        row.unit = budget ? budget->unit : (s && !s->ownUnit.empty() ? s->ownUnit : "ns");
        scale = toNanos(1.0, row.unit);
      } else if (budget) {
        row.unit = budget->unit;
      }
      if (budget) row.limit = budget->limit;
      if (s && !s->error.empty()) {
        row.verdict = "error: " + s->error;
      } else if (!s || s->samples.empty()) {
        row.verdict = "not run";
      } else {
        row.median = medianOf(s->samples) / scale;
        if (!s->aggregatesOnly) {
          row.min = *std::min_element(s->samples.begin(), s->samples.end()) / scale;
          row.max = *std::max_element(s->samples.begin(), s->samples.end()) / scale;
        }
        if (!budget) {
          row.verdict = "no budget";
        } else if (*row.median <= budget->limit) {
          row.verdict = "ok";
        } else {
          // How far over, in the budget's unit and as a share of it.
          const double over = *row.median - budget->limit;
          // A median of 2.5 ms against a limit of 2 ms reads "OVER by 0.5 ms (25.0 %)"; a median
          // equal to the limit is still "ok".
          row.verdict = "OVER by " + withUnit(over, row.unit) + " (" +
                        number(100.0 * over / budget->limit) + " %)";
        }
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

// All cells become text first, because a column's width is known only after its longest entry.
std::string formatTable(const std::vector<Row>& rows) {
  std::vector<std::vector<std::string>> cells{
      {"benchmark", "cores", "median", "min", "max", "budget", "ratio", "verdict"}};
  for (const Row& r : rows) {
    const std::string name = r.value == "time" ? r.benchmark : r.benchmark + " [" + r.value + "]";
    std::string ratio = "-";
    if (r.median && r.limit) ratio = number(*r.median / *r.limit);
    cells.push_back({name, std::to_string(r.cores), withUnit(r.median, r.unit),
                     withUnit(r.min, r.unit), withUnit(r.max, r.unit), withUnit(r.limit, r.unit),
                     ratio, r.verdict});
  }
  // Sized by the header, so each row needs exactly as many cells as it has.
  std::vector<std::size_t> widths(cells[0].size(), 0);
  for (const auto& line : cells) {
    for (std::size_t i = 0; i < line.size(); ++i) widths[i] = std::max(widths[i], line[i].size());
  }
  std::string out;
  for (const auto& line : cells) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      const std::string& c = line[i];
      const std::size_t pad = widths[i] - c.size();
      // Names and verdicts read left to right; figures line up on the right.
      const bool left = i == 0 || i + 1 == line.size();
      if (i > 0) text += "  ";
      // The last column gets no padding, which keeps spaces off the line ends.
      text += left ? c + std::string(i + 1 == line.size() ? 0 : pad, ' ') : std::string(pad, ' ') + c;
    }
    out += text + "\n";
  }
  return out;
}

}  // namespace benchreport
