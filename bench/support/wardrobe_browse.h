// A whole wardrobe browsed as a player browses it, written down as a recording: both tabs,
// every category thumbnail of each (the thumbnail column dragged until the next one shows),
// every item of each strip (the strip dragged along as the taps reach its end), with a
// screenshot after every tenth item. The memory benchmarks replay it in the driver and in the
// window.
#pragma once

#include <string>
#include <vector>

namespace benchgame {

struct BrowseRecording {
  std::string script;  // a recording: header, commands, final state line; empty on a problem
  std::string problem;
  std::string partial;  // on a problem: the commands up to it
  int items = 0;        // items tapped
  int screenshots = 0;
};

// Plays the browse in this process (headless, nothing drawn) and records it; the screenshots
// are written as `shotDir`/shot-N.png when the recording is replayed.
[[nodiscard]] BrowseRecording recordWardrobeBrowse(const std::string& shotDir);

// A recording of `commands` played from a fresh launch at 1080x2340, ending in its final state
// line; empty with `problem` set when a command fails.
[[nodiscard]] std::string recordCommands(const std::vector<std::string>& commands, std::string& problem);

}  // namespace benchgame
