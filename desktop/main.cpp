// `wardrobe`: the game in a desktop window; also replays recordings in the window, and exports
// and imports the saved game.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/desktop_options.h"
#include "desktop/save_location.h"
#include "desktop/save_transfer.h"
#include "desktop/window_loop.h"
#include "desktop/window_replay.h"
#include "engine/asset_catalog.h"
#include "engine/debug_log.h"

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
  // The debug log (a store restored from its backup, say) goes to standard error.
  engine::setDebugLogEcho(true);
  if (!options.exportPath.empty()) {
    return desktop::exportSave(desktop::existingStorePathFor(options.storePath), options.exportPath,
                               std::cerr);
  }
  if (!options.importPath.empty()) {
    return desktop::importSave(desktop::storePathFor(options.storePath), options.importPath,
                               std::cerr);
  }
  if (!options.replayPath.empty()) return desktop::replayInWindow(options);
  return desktop::runWindowGame(options);
}
