// bench-report BUDGETS EXECUTABLES CORES:RESULT.json...
// Prints the benchmark table from Google Benchmark's JSON results, each given with the number
// of cores its run was pinned to. EXECUTABLES (comma-separated names) are those meant to run:
// the budgets of others are left out, and those of one that gave no result show as not run.
// Exit status 1 when a budget is over or a benchmark failed or did not run, 2 for bad
// arguments or unreadable files.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/benchreport/bench_report.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: bench-report BUDGETS EXECUTABLES [CORES:RESULT.json...]\n";
    return 2;
  }
  try {
    std::ifstream budgetFile(argv[1]);
    if (!budgetFile) throw std::runtime_error(std::string("cannot read ") + argv[1]);
    std::vector<std::string> executables;
    std::stringstream names(argv[2]);
    for (std::string name; std::getline(names, name, ',');) executables.push_back(name);
    const auto budgets = benchreport::budgetsOf(benchreport::parseBudgets(budgetFile), executables);
    std::vector<benchreport::Series> series;
    for (int i = 3; i < argc; ++i) {
      const std::string arg = argv[i];
      const auto colon = arg.find(':');
      if (colon == std::string::npos) throw std::runtime_error("want CORES:FILE, not " + arg);
      const int cores = std::stoi(arg.substr(0, colon));
      const std::string path = arg.substr(colon + 1);
      std::ifstream in(path);
      if (!in) throw std::runtime_error("cannot read " + path);
      const nlohmann::json run = nlohmann::json::parse(in);
      // The executable's name, from the context the library writes.
      std::string exe = run.at("context").value("executable", path);
      exe = exe.substr(exe.find_last_of('/') + 1);
      benchreport::addRun(run, exe, cores, budgets, series);
    }
    const auto rows = benchreport::makeRows(series, budgets);
    std::cout << benchreport::formatTable(rows);
    int failed = 0, unbudgeted = 0;
    for (const auto& r : rows) {
      failed += r.failed() ? 1 : 0;
      unbudgeted += r.verdict == "no budget" ? 1 : 0;
    }
    if (unbudgeted > 0) std::cout << unbudgeted << " rows have no budget in " << argv[1] << "\n";
    if (failed > 0) {
      std::cout << failed << " rows over budget, failed or not run\n";
      return 1;
    }
    std::cout << "every budget holds\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "bench-report: " << e.what() << "\n";
    return 2;
  }
}
