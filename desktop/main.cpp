// `wardrobe`: the game in a desktop window.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/window_loop.h"
#include "engine/asset_catalog.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  desktop::DesktopOptions options;
  if (const auto error = desktop::parseDesktopOptions(args, options)) {
    std::fprintf(stderr, "wardrobe: %s\n%s", error->c_str(), desktop::desktopUsage());
    return 2;
  }
  if (options.help) {
    std::fputs(desktop::desktopUsage(), stdout);
    return 0;
  }
  // A folder without content would draw a blank screen without a word.
  if (!options.assetDir.empty()) {
    if (const auto problem = engine::assetFolderProblem(options.assetDir); !problem.empty()) {
      std::fprintf(stderr, "wardrobe: the content folder '%s' %s\n", options.assetDir.c_str(),
                   problem.c_str());
      return 2;
    }
  }
  return desktop::runWindowGame(options);
}
