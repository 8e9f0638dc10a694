// The `wardrobe` command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct DesktopOptions {
  int windowW = 1080;  // the phone's screen in pixels, what the game fits its design to
  int windowH = 2340;
  std::optional<float> zoom;  // window pixels per phone pixel; unset: fit to the desktop
  std::string storePath;      // empty: the default save folder
  std::string assetDir;       // empty: the built content folder
  bool offline = false;       // start with the host reporting no network
  bool softwareRenderer = false;
  bool help = false;
  std::uint64_t seed = 1;    // the one random generator's seed
  std::string recordPath;    // --record: the driver script written while playing
  std::string replayPath;    // --replay: a recording played back in the window
  bool unpaced = false;      // --unpaced: a replay's frames follow one another at once
  std::string exportPath;    // --export-save: the save written as JSON, no window
  std::string importPath;    // --import-save: the save replaced from JSON, no window
  std::string look;          // --look: a look picture or code, worn on the next play screen
  // The band's "Save look" button and F6; off where the page around the game has its own.
  bool lookButton = true;
  // The byte budget of the decoded images and their textures; 0: the renderer's own.
  std::size_t imageBudgetBytes = 0;
  // The pictures decoded on the drawing thread, a slice at a time (WindowGame::playFrame), as
  // they always are where the process has no other threads (the browser).
  bool decodeOnDrawingThread = false;
  // Where the sounds may be found already decoded (MixerAudio::useDecodedSounds); empty: none.
  std::string decodedSoundFolder;
};

// Parses argv (without the program name). Answers an error message for a bad argument.
[[nodiscard]] std::optional<std::string> parseDesktopOptions(const std::vector<std::string>& args,
                                                             DesktopOptions& out);
[[nodiscard]] const char* desktopUsage();

// The window's zoom: the given one, else the largest that fits `usableW` x `usableH`, capped at 1.
[[nodiscard]] float fitZoom(const DesktopOptions& o, int usableW, int usableH);

}  // namespace desktop
