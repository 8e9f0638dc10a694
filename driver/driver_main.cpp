// wardrobe-driver [--store PATH] [--seed N] [--window WxH] [--assets DIR] [--echo] [--check]
//                 [SCRIPT]
// Runs the game headless from a script (a file; `-` or none: standard input).
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/asset_catalog.h"
#include "script/recording_header.h"
#include "script/script_file.h"

namespace {

// Answers 2 so that a caller can print the message and leave with the failure status in one
// return.
int usage(const std::string& message) {
  std::cerr << "wardrobe-driver: " << message << "\n"
            << "usage: wardrobe-driver [--store PATH] [--seed N] [--window WxH] [--assets DIR] "
               "[--echo] [--check] [SCRIPT|-]\n";
  return 2;
}

// Options are applied in order, so a repeated one overwrites the earlier value and the last script
// name wins. The script is opened only after every argument has passed.
int runDriver(int argc, char** argv) {
  ScriptRunOptions run;
  std::string script = "-";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i onto the value, so the loop's own increment then steps past it. With nothing left it
    // answers null and leaves i alone. The next word is taken whatever it looks like: "--store
    // --echo" names a store "--echo".
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--store" || arg == "--seed" || arg == "--window" || arg == "--assets") {
      const char* v = value();
      if (!v) return usage(arg + " needs a value");
      const std::string text = v;
      if (arg == "--store") {
        run.session.storePath = text;
      } else if (arg == "--assets") {
        if (const auto problem = engine::assetFolderProblem(text); !problem.empty()) {
          return usage("the content folder '" + text + "' " + problem);
        }
        run.session.assetDir = text;
      } else if (arg == "--seed") {
        auto r = std::from_chars(text.data(), text.data() + text.size(), run.session.seed);
        // The whole text must be used up: "12x" parses as 12 but stops at the x and is refused.
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
          return usage("bad seed '" + text + "'");
        }
        // Kept apart from the number, so a seed equal to the default still counts as given.
        run.seedGiven = true;
      } else if (!parseWindowSize(text, run.session.window)) {
        return usage("bad window size '" + text + "' (WxH in pixels)");
      } else {
        run.windowGiven = true;
      }
    } else if (arg == "--echo") {
      run.echo = true;
    } else if (arg == "--check") {
      run.check = true;
    } else if (arg == "--help" || arg == "-h") {
      usage("runs the game headless from a script");
      // Help was asked for, so usage()'s 2 is dropped.
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      // A lone "-" is too short for this branch and falls through to be the script name.
      return usage("unknown option " + arg);
    } else {
      script = arg;
    }
  }

  // Declared outside the branch that opens it, because the pointer to it is used until the run
  // ends.
  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) return usage("cannot read script '" + script + "'");
    in = &file;
  }
  return runScriptStream(*in, script, run, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // Caught here so the session's destructor still removes its temporary store folder.
  try {
    return runDriver(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "wardrobe-driver: stopped by an internal error: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "wardrobe-driver: stopped by an internal error\n";
  }
  // Reached only after an exception; bad arguments leave with 2 instead.
  return 1;
}
