#include "script/script_recorder.h"

#include <charconv>
#include <cstdio>
#include <ostream>

#include "script/recording_header.h"
#include "script/script_runner.h"

namespace {

// Seconds of `frames` frames of 1/60 s, precise enough that the driver's rounding to frames
// gives them back.
std::string frameSeconds(long long frames) {
  if (frames % 60 == 0) return std::to_string(frames / 60);
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", static_cast<double>(frames) / 60.0);
  std::string s = text;
  while (s.back() == '0') s.pop_back();
  return s;
}

// Milliseconds as seconds with three decimals, which the driver reads back to the millisecond.
std::string millisAsSeconds(std::int64_t ms) {
  char text[64];
  std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  return text;
}

std::string shortest(float v) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
  return ec == std::errc{} ? std::string(text, end) : std::string("0");
}

// As the driver reads a coordinate: a double, then the float the input takes.
float readBack(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return static_cast<float>(v);
}

}  // namespace

ScriptRecorder::ScriptRecorder(std::ostream& out, std::int64_t startMillis)
    : out_(out), startMillis_(startMillis), visibleMillis_(startMillis) {}

void ScriptRecorder::launched(RecordingHeader header,
                              const std::vector<engine::HostCallbacks::Delivered>& delivered) {
  header.clockStartMillis = startMillis_;
  header.answers = launchAnswers_;
  for (const auto& d : delivered) header.callbacks.emplace_back(d.name, d.args);
  out_ << formatRecordingHeader(header);
  out_.flush();
  launching_ = false;
}

void ScriptRecorder::writeLine(const std::string& line) {
  writeWait();
  // Flushed line by line: the script is kept up to whatever ends the game.
  out_ << line << "\n";
  out_.flush();
}

void ScriptRecorder::writeWait() {
  // The driver takes at most one game day per `wait`.
  constexpr long long kMostFrames = 86400LL * 60;
  for (; frames_ > kMostFrames; frames_ -= kMostFrames) out_ << "wait 86400\n";
  if (frames_ > 0) out_ << "wait " << frameSeconds(frames_) << "\n";
  frames_ = 0;
}

void ScriptRecorder::beginUnit() {
  clockRead_ = false;
  unitAnswers_.clear();
  unitWarned_ = false;
}

void ScriptRecorder::endEvent(const std::string& line) { writeLine(line); }

void ScriptRecorder::endFrame(const std::vector<engine::HostCallbacks::Delivered>& delivered) {
  for (const auto& d : delivered) {
    std::string line = "host ";
    line += quoteScriptWord(d.name);
    for (const auto& a : d.args) {
      line += ' ';
      line += quoteScriptWord(a);
    }
    writeLine(line);
  }
  ++frames_;
}

void ScriptRecorder::answered(const std::string& method, const std::optional<std::string>& answer) {
  const auto [first, fresh] = unitAnswers_.emplace(method, answer);
  if (!fresh && first->second != answer && !unitWarned_ && !launching_) {
    // The driver's answers hold for a whole unit; this unit heard two.
    unitWarned_ = true;
    writeLine("# the host answered " + method + " twice differently here; the replay may differ");
  }
  const auto known = driverAnswers_.find(method);
  const std::optional<std::string> driver =
      known == driverAnswers_.end() ? std::optional<std::string>("") : known->second;
  if (answer == driver) return;
  driverAnswers_[method] = answer;
  if (launching_) {
    // The driver's launch runs before the script's first line: the header carries these.
    launchAnswers_.emplace_back(method, answer);
    return;
  }
  writeLine("answer " + quoteScriptWord(method) + " " +
            (answer ? quoteScriptWord(*answer) : std::string("missing")));
}

std::int64_t ScriptRecorder::readClock(std::int64_t realMillis) {
  if (clockRead_) return visibleMillis_;
  clockRead_ = true;
  if (realMillis > visibleMillis_) {
    writeLine("clock " + millisAsSeconds(realMillis - visibleMillis_));
    visibleMillis_ = realMillis;
  }
  return visibleMillis_;
}

void ScriptRecorder::finish(const nlohmann::json& finalState) {
  writeWait();
  out_ << formatFinalState(finalState);
  out_.flush();
}

ScriptRecorder::Point ScriptRecorder::scriptPoint(engine::Vec2 world) {
  const std::string x = shortest(world.x);
  const std::string y = shortest(world.y);
  return {{readBack(x), readBack(y)}, x + " " + y};
}

std::optional<std::string> RecordingHost::callStatic(const std::string& cls,
                                                     const std::string& method,
                                                     const std::string& signature,
                                                     const std::vector<engine::HostArg>& args) {
  auto answer = inner_->callStatic(cls, method, signature, args);
  recorder_.answered(method, answer);
  return answer;
}
