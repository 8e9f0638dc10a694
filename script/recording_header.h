// What a recording made by `wardrobe --record` carries besides its commands: a header of
// comment lines at its top, which sets up the driver's launch as the recorded game's was, and
// the final state as a comment line at its end.
//
//   # wardrobe recording 1
//   # seed 7
//   # window 1080x2340
//   # clock 1798761600000          (the wall clock at launch, milliseconds since 1970)
//   # save game.txt.save.sqlite     (the save it started from, beside the script; "none": fresh)
//   # answer bannerHeight 131       (the host's answers the launch heard, as `answer` takes them)
//   # host soundOff                 (callbacks delivered at the launch's first frame)
//   ...commands...
//   # final state {"scene": ...}   (the `dump state` line at the end of the recording)
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/geometry.h"
#include "script/headless_session.h"

struct RecordingHeader {
  std::uint64_t seed = 1;
  engine::Size window{1080.f, 2340.f};
  std::int64_t clockStartMillis = 0;
  std::string save;  // a file name beside the script; empty: a fresh store
  HostAnswers answers;
  LaunchCallbacks callbacks;
};

[[nodiscard]] std::string formatRecordingHeader(const RecordingHeader& header);
[[nodiscard]] std::string formatFinalState(const nlohmann::json& state);

// Reads a recording's header from the top of a script, line by line, and its final state from
// any line.
class RecordingReader {
 public:
  // The script's lines from its top: true while they belong to the header. A bad header line
  // answers false and sets error().
  bool readHeaderLine(std::string line);
  // Every line of the script; the last final state line counts.
  void readLine(const std::string& line);
  [[nodiscard]] const std::optional<RecordingHeader>& header() const { return header_; }
  [[nodiscard]] const std::optional<nlohmann::json>& finalState() const { return finalState_; }
  [[nodiscard]] const std::string& error() const { return error_; }

 private:
  int lineNo_ = 0;
  std::optional<RecordingHeader> header_;  // none: a plain script
  std::optional<nlohmann::json> finalState_;
  std::string error_;
};

// "WxH" in pixels, each side 16 to 8192.
[[nodiscard]] bool parseWindowSize(const std::string& text, engine::Size& out);

// The first place where two states differ, as "PATH: recorded A, replayed B"; nothing when
// they are equal.
[[nodiscard]] std::optional<std::string> firstDifference(const nlohmann::json& recorded,
                                                         const nlohmann::json& replayed);
