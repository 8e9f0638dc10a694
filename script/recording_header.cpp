/*
 * Writes and reads the comment lines that let a recorded game be replayed from the same start, and
 * compares the recorded final state with the replayed one. The formatting functions and
 * RecordingReader are two halves of one text format, so a change to a key, the first line or the
 * quoting must be made in both. The reader counts lines to know where the header starts, so
 * readHeaderLine must be given the script in order from its first line. readLine is separate and
 * picks out the final state wherever it stands.
 */
#include "script/recording_header.h"

#include <charconv>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "engine/backends/manual_clock.h"
#include "engine/json_text.h"
#include "script/script_runner.h"

namespace {

constexpr const char* kMagic = "# wardrobe recording 1";
constexpr const char* kFinalState = "# final state ";

// The whole text must be the number. from_chars stops at the first character it cannot use, so
// "12x" parses as 12 with the end pointer on the "x", and the last test rejects it. `out` may
// already have been changed when this answers false.
template <class Int>
bool parseWhole(const std::string& text, Int& out) {
  const auto r = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
}

std::string shown(const nlohmann::json& v) { return engine::jsonLine(v); }

// Walks both values together, depth first, and stops at the first mismatch. The path grows on the
// way down, with a dot before an object key inside another and an index in brackets, as in
// "scene.items[2]".
std::optional<std::string> differ(const nlohmann::json& a, const nlohmann::json& b,
                                  const std::string& path) {
  const auto here = [&](const std::string& what) {
    return (path.empty() ? std::string("the state") : path) + ": " + what;
  };
  if (a.is_object() && b.is_object()) {
    // The set joins the keys of both sides, so one missing from either is noticed, and its sorted
    // order makes the reported difference the same on each run.
    std::set<std::string> keys;
    for (const auto& [k, v] : a.items()) keys.insert(k);
    for (const auto& [k, v] : b.items()) keys.insert(k);
    for (const auto& k : keys) {
      const std::string at = path.empty() ? k : path + "." + k;
      if (!a.contains(k)) return at + ": not recorded, replayed " + shown(b[k]);
      if (!b.contains(k)) return at + ": recorded " + shown(a[k]) + ", not replayed";
      if (auto d = differ(a[k], b[k], at)) return d;
    }
    return std::nullopt;
  }
  if (a.is_array() && b.is_array()) {
    // Shared elements are compared before the lengths, because a differing element says more than
    // a count: [1,2] against [1,3,4] reports "[1]: recorded 2, replayed 3", not 2 items against 3.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
      if (auto d = differ(a[i], b[i], path + "[" + std::to_string(i) + "]")) return d;
    }
    if (a.size() != b.size()) {
      return here(std::to_string(a.size()) + " items recorded, " + std::to_string(b.size()) +
                  " replayed");
    }
    return std::nullopt;
  }
  // nlohmann's equality compares numbers by value across integer and floating types, so 1 and 1.0
  // do not differ.
  if (a == b) return std::nullopt;
  return here("recorded " + shown(a) + ", replayed " + shown(b));
}

}  // namespace

// Splits at the first "x"; a second one ends up in the height and fails there. `out` is written
// only once both sides have passed.
bool parseWindowSize(const std::string& text, engine::Size& out) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0;
  int h = 0;
  if (!parseWhole(text.substr(0, x), w) || !parseWhole(text.substr(x + 1), h) || w < 16 ||
      h < 16 || w > 8192 || h > 8192) {
    return false;
  }
  out = {static_cast<float>(w), static_cast<float>(h)};
  return true;
}

// Keeps to what readHeaderLine accepts: the window sides are rounded to whole pixels, an empty
// save name is written as "none", and an answer the host did not give becomes the word missing.
std::string formatRecordingHeader(const RecordingHeader& h) {
  std::ostringstream out;
  out << kMagic << "\n"
      << "# seed " << h.seed << "\n"
      << "# window " << std::lround(h.window.width) << "x" << std::lround(h.window.height) << "\n"
      << "# clock " << h.clockStartMillis << "\n"
      << "# save " << (h.save.empty() ? "none" : h.save) << "\n";
  for (const auto& [method, answer] : h.answers) {
    out << "# answer " << quoteScriptWord(method) << " "
        << (answer ? quoteScriptWord(*answer) : std::string("missing")) << "\n";
  }
  for (const auto& [name, args] : h.callbacks) {
    out << "# host " << quoteScriptWord(name);
    for (const auto& a : args) out << " " << quoteScriptWord(a);
    out << "\n";
  }
  return out.str();
}

std::string formatFinalState(const nlohmann::json& state) {
  return kFinalState + shown(state) + "\n";
}

// False means either that the header is over or that the line is bad; only the second sets error_,
// so a caller has to look at error() to tell them apart. A script whose first line is not the
// exact magic line has no header at all, and header() stays empty.
bool RecordingReader::readHeaderLine(std::string line) {
  ++lineNo_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (lineNo_ == 1) {
    if (line != kMagic) return false;
    header_ = RecordingHeader{};
    return true;
  }
  // The final state line also begins with "# ", so it is ruled out by name; otherwise it would be
  // reported as an unknown header key.
  if (!header_ || line.rfind("# ", 0) != 0 || line.rfind(kFinalState, 0) == 0) return false;
  // The search starts behind "# ". For "# seed 7" the space is found at 6, giving the key "seed"
  // and the value "7"; with no space the rest of the line is the key and the value is empty.
  const auto space = line.find(' ', 2);
  const std::string key = line.substr(2, space == std::string::npos ? space : space - 2);
  const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
  const std::string where = "line " + std::to_string(lineNo_) + ": ";
  RecordingHeader& h = *header_;
  bool ok = true;
  if (key == "seed") {
    ok = parseWhole(value, h.seed);
  } else if (key == "window") {
    ok = parseWindowSize(value, h.window);
  } else if (key == "clock") {
    // The wall clock's own range, as for the `clock` command: the game adds to it.
    ok = parseWhole(value, h.clockStartMillis) && h.clockStartMillis >= 0 &&
         h.clockStartMillis <= engine::kManualClockLimitMillis;
  } else if (key == "save") {
    // Only a plain file name (of at most a file name's 255 bytes): a recording cannot point
    // the driver elsewhere.
    ok = !value.empty() && value.size() <= 255 && value.find('/') == std::string::npos &&
         value != "." && value != "..";
    h.save = value == "none" ? "" : value;
  } else if (key == "answer" || key == "host") {
    std::vector<std::string> words;
    try {
      // Split as a script line, which undoes the quoting of formatRecordingHeader; words[0] is the
      // key itself. A line that cannot be split leaves no words and so falls to the bad-line case
      // below.
      words = splitScriptLine(line.substr(2));
    } catch (const ScriptRunner::ScriptError&) {
      words.clear();
    }
    if (key == "answer" && words.size() == 3) {
      h.answers.emplace_back(words[1], words[2] == "missing" ? std::nullopt
                                                             : std::optional<std::string>(words[2]));
    } else if (key == "host" && words.size() >= 2) {
      // With just a callback name the range is empty, giving a callback without arguments.
      h.callbacks.emplace_back(words[1], std::vector<std::string>(words.begin() + 2, words.end()));
    } else {
      ok = false;
    }
  } else {
    error_ = where + "unknown recording header '" + shortenedForEcho(key) + "'";
    return false;
  }
  if (!ok) error_ = where + "bad recording " + key + " '" + shortenedForEcho(value) + "'";
  return ok;
}

void RecordingReader::readLine(const std::string& line) {
  if (line.rfind(kFinalState, 0) != 0) return;
  try {
    finalState_ = nlohmann::json::parse(line.substr(std::string(kFinalState).size()));
  } catch (const nlohmann::json::exception&) {
    // Drops the state of an earlier line too, so a stale one is not compared in place of the
    // unreadable last one.
    finalState_.reset();
    error_ = "the final state line is not JSON";
  }
}

std::optional<std::string> firstDifference(const nlohmann::json& recorded,
                                           const nlohmann::json& replayed) {
  return differ(recorded, replayed, "");
}
