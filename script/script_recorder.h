// A recording (`wardrobe --record FILE`): what the player does, written as a `wardrobe-driver`
// script while she plays, so the driver replays the game exactly.
//
// The script is written in units: one input event, or one frame of game time. What a unit
// needs the driver to know before it runs (an answer of the host that differs from the
// driver's, the wall clock the game reads) is written before it; then its own line (`down`,
// `key back down`, ...) or, for a frame, the host callbacks delivered at its start and its
// share of the next `wait`. Frames accumulate into one `wait` until something else is written.
#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/geometry.h"
#include "engine/host_bridge.h"

struct RecordingHeader;

class ScriptRecorder {
 public:
  // `startMillis`: the wall clock at launch, which the header records.
  ScriptRecorder(std::ostream& out, std::int64_t startMillis);

  // The launch is over: writes the header, with the host's answers the launch heard and the
  // callbacks delivered at its first frame.
  void launched(RecordingHeader header,
                const std::vector<engine::HostCallbacks::Delivered>& delivered);
  void beginUnit();
  // Ends an input event's unit with its script line.
  void endEvent(const std::string& line);
  // Ends a frame's unit with the host callbacks delivered in it.
  void endFrame(const std::vector<engine::HostCallbacks::Delivered>& delivered);
  // The host's answer to a call the game made in this unit.
  void answered(const std::string& method, const std::optional<std::string>& answer);
  // The wall clock the game sees now, given the real one: it moves at most once a unit, so a
  // unit reads one time, as its replay does.
  std::int64_t readClock(std::int64_t realMillis);
  // The frames not yet written, then the final state line.
  void finish(const nlohmann::json& finalState);

  [[nodiscard]] std::int64_t startMillis() const { return startMillis_; }

  // A world point as the script writes it, and the point the driver reads back from that
  // text, which is the one the game must be given.
  struct Point {
    engine::Vec2 world;
    std::string text;  // "X Y"
  };
  [[nodiscard]] static Point scriptPoint(engine::Vec2 world);

 private:
  void writeLine(const std::string& line);
  void writeWait();
  std::ostream& out_;
  std::int64_t startMillis_;
  std::int64_t visibleMillis_;
  bool clockRead_ = true;  // the launch reads the header's clock
  long long frames_ = 0;   // frames stepped since the last line
  // What the driver's host answers now; a method not here answers the empty string.
  std::map<std::string, std::optional<std::string>> driverAnswers_;
  // The first answer of each method in this unit.
  std::map<std::string, std::optional<std::string>> unitAnswers_;
  bool unitWarned_ = false;
  bool launching_ = true;
  std::vector<std::pair<std::string, std::optional<std::string>>> launchAnswers_;
};

// The game's host while recording: the front end's host, whose answers the recorder hears.
class RecordingHost : public engine::HostBridge {
 public:
  RecordingHost(std::unique_ptr<engine::HostBridge> inner, ScriptRecorder& recorder)
      : inner_(std::move(inner)), recorder_(recorder) {}
  std::optional<std::string> callStatic(const std::string& cls, const std::string& method,
                                        const std::string& signature,
                                        const std::vector<engine::HostArg>& args) override;

 private:
  std::unique_ptr<engine::HostBridge> inner_;
  ScriptRecorder& recorder_;
};

// The game's wall clock while recording: the real one, moved once a unit by the recorder.
class RecordingClock : public engine::WallClock {
 public:
  RecordingClock(std::unique_ptr<engine::WallClock> real, ScriptRecorder& recorder)
      : real_(std::move(real)), recorder_(recorder) {}
  [[nodiscard]] std::int64_t nowMillis() const override {
    return recorder_.readClock(real_->nowMillis());
  }

 private:
  std::unique_ptr<engine::WallClock> real_;
  ScriptRecorder& recorder_;
};
