// wardrobe-driver [--store PATH] [--seed N] [--window WxH] [--assets DIR] [SCRIPT]
// Runs the game headless from a script (a file; `-` or none: standard input).
#include <charconv>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "driver/headless_session.h"
#include "driver/script_runner.h"
#include "engine/asset_catalog.h"

namespace {

int usage(const std::string& message) {
  std::cerr << "wardrobe-driver: " << message << "\n"
            << "usage: wardrobe-driver [--store PATH] [--seed N] [--window WxH] [--assets DIR] "
               "[--echo] [SCRIPT|-]\n";
  return 2;
}

bool parseWindow(const std::string& text, engine::Size& out) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  auto r1 = std::from_chars(text.data(), text.data() + x, w);
  auto r2 = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (r1.ec != std::errc() || r1.ptr != text.data() + x || r2.ec != std::errc() ||
      r2.ptr != text.data() + text.size() || w < 16 || h < 16 || w > 8192 || h > 8192) {
    return false;
  }
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

int runDriver(int argc, char** argv) {
  SessionOptions options;
  std::string script = "-";
  bool echo = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--store" || arg == "--seed" || arg == "--window" || arg == "--assets") {
      const char* v = value();
      if (!v) return usage(arg + " needs a value");
      const std::string text = v;
      if (arg == "--store") {
        options.storePath = text;
      } else if (arg == "--assets") {
        if (const auto problem = engine::assetFolderProblem(text); !problem.empty()) {
          return usage("the content folder '" + text + "' " + problem);
        }
        options.assetDir = text;
      } else if (arg == "--seed") {
        auto r = std::from_chars(text.data(), text.data() + text.size(), options.seed);
        if (r.ec != std::errc() || r.ptr != text.data() + text.size()) {
          return usage("bad seed '" + text + "'");
        }
      } else if (!parseWindow(text, options.window)) {
        return usage("bad window size '" + text + "' (WxH in pixels)");
      }
    } else if (arg == "--echo") {
      echo = true;
    } else if (arg == "--help" || arg == "-h") {
      usage("runs the game headless from a script");
      return 0;
    } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
      return usage("unknown option " + arg);
    } else {
      script = arg;
    }
  }

  std::ifstream file;
  std::istream* in = &std::cin;
  if (script != "-") {
    file.open(script);
    if (!file) return usage("cannot read script '" + script + "'");
    in = &file;
  }
  HeadlessSession session(options);
  session.launch();
  ScriptRunner runner(session, std::cout, std::cerr);
  runner.setEcho(echo);
  return runner.run(*in);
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
  return 1;
}
