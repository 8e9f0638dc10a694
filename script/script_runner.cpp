/*
 * Plays a driver script against the running game, turning each line into input, a session step, a
 * change of state or a line of output. A line is split into words, its first word picks a handler
 * from the command table, and the handler checks its arguments before it acts. Trouble anywhere on
 * that path is thrown as a ScriptError, which the run loop turns into a numbered message and
 * status 2. What the game did is gathered in batches into one log that lasts across relaunches
 * until it is dumped.
 */
#include "script/script_runner.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

#include "app/game_screen.h"
#include "app/screen_registry.h"
#include "engine/backends/scripted_host.h"
#include "engine/director.h"
#include "engine/globals_registry.h"
#include "engine/input.h"
#include "engine/json_text.h"
#include "engine/number_text.h"
#include "engine/save_json.h"
#include "engine/services.h"
#include "script/dress_command.h"
#include "script/game_log.h"
#include "script/judge_command.h"
#include "script/layout_dump.h"
#include "script/look_files.h"
#include "script/scene_dump.h"

#ifdef WARDROBE_HAVE_RENDER
#include "engine/backends/headless_audio.h"
#include "engine/backends/manual_clock.h"
#include "render/screenshot.h"
#endif

namespace {

using Error = ScriptRunner::ScriptError;

// One game day: a longer wait would run for hours of frames.
constexpr double kLongestWaitSeconds = 86400;
// Script text quoted back on the outputs is cut here, so a huge bad line stays one short line.
constexpr std::size_t kLongestEchoedText = 200;

// Messages carry no line number, as the run loop puts it in front. Code that calls splitScriptLine
// on its own must expect this exception too.
[[noreturn]] void fail(std::string message) { throw Error{std::move(message)}; }

// Both bounds are inclusive and count the words after the command name.
void expectArgs(const std::vector<std::string>& args, std::size_t min, std::size_t max,
                const char* usage) {
  if (args.size() < min || args.size() > max) fail(std::string("usage: ") + usage);
}

// Infinities and NaN are refused here because callers test ranges with < and >, and a NaN would
// pass both tests.
double number(const std::string& text, const char* what) {
  double v = 0;
  if (!engine::parseNumberText(text, v) || !std::isfinite(v)) {
    fail(std::string("bad ") + what + ": '" + text + "'");
  }
  return v;
}

// The whole word must be used up: `12x` fails because parsing stops at the x, `+5` because
// from_chars takes no plus sign, and a value too large for an int by its error code.
int integer(const std::string& text, const char* what) {
  int v = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) {
    fail(std::string("bad ") + what + ": '" + text + "'");
  }
  return v;
}

// Reads two words without checking that they exist, so callers run expectArgs first.
engine::Vec2 point(const std::vector<std::string>& args) {
  return {static_cast<float>(number(args[0], "x")), static_cast<float>(number(args[1], "y"))};
}

// Looked up anew by each command that needs it, since `open` and `relaunch` can change the scene
// between lines.
engine::Scene& runningScene() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (!scene) fail("no scene is running");
  return *scene;
}

std::optional<engine::KeyCode> keyCode(const std::string& name) {
  if (name == "back") return engine::KeyCode::Back;
  if (name == "enter") return engine::KeyCode::Enter;
  if (name == "backspace") return engine::KeyCode::Backspace;
  return std::nullopt;
}

}  // namespace

// Lengths are in bytes. If byte 200 is the second byte of a two-byte character, the cut moves back
// to 199 and the character is dropped whole.
std::string shortenedForEcho(const std::string& text) {
  if (text.size() <= kLongestEchoedText) return text;
  std::size_t cut = kLongestEchoedText;
  // Back to the start of a character, so the cut text stays valid UTF-8 where it was.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0u) == 0x80u) --cut;
  return text.substr(0, cut) + "...";
}

// Quotes may open in the middle of a word: `a"b c"d` is the single word `ab cd`. Outside quotes a
// # ends the line even inside a word, so `ab#c` gives `ab`. A carriage return counts as a blank,
// which lets files with Windows line ends run.
std::vector<std::string> splitScriptLine(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      // Tested before the closing quote, or the first of two quotes would end the quoted part.
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        word += '"';  // a doubled quote inside quotes is one quote character
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = true;
      // Set at the quote itself, so `""` yields an empty word instead of nothing.
      inWord = true;
    } else if (c == '#') {
      break;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (inWord) words.push_back(std::move(word));
      // The word may just have been moved from; clearing puts it back in a known state.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) fail("unclosed quote");
  // The last word has no blank after it to push it.
  if (inWord) words.push_back(std::move(word));
  return words;
}

// The counterpart of splitScriptLine: `a"b` is written as `"a""b"`. An empty word needs the
// quotes, or it would vanish when read back.
std::string quoteScriptWord(const std::string& word) {
  const bool plain = !word.empty() && word.find_first_of(" \t\r\"#") == std::string::npos;
  if (plain) return word;
  std::string out = "\"";
  for (char c : word) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Serves both `dump state` and the replay check, so changing a field here can make existing
// recordings compare as different.
nlohmann::json gameStateJson() {
  nlohmann::json j;
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  j["scene"] = scene ? scene->className() : "";
  // The game asked to close the app (a headless run goes on).
  j["ended"] = engine::Director::getInstance().isEndRequested();
  // The running screen's own state, under the names the game gives it.
  const auto* screen = dynamic_cast<const GameScreen*>(scene);
  // The cast gives null both for no scene and for a scene that is not a GameScreen; either way the
  // field is an empty object.
  j["screen"] = screen ? screen->screenFields() : nlohmann::json::object();
  j["globals"] = engine::globals().dump();
  j["store"] = engine::saveJson(engine::services().store());
  return j;
}

// Many handlers capture `this`, so the runner must stay at the address where it was built.
ScriptRunner::ScriptRunner(HeadlessSession& session, std::ostream& out, std::ostream& err)
    : session_(session), out_(out), err_(err) {
  addCommands();
}

// Lines read ahead and lines still in the stream share one counter, so error messages match the
// script's own numbering. The status is 2 after a bad line, and 0 at the end of the script or when
// the session stops.
int ScriptRunner::run(std::istream& script, const std::vector<std::string>& firstLines) {
  int lineNo = 0;
  // False once the run ends (status set).
  auto step = [&](const std::string& line, int& status) {
    ++lineNo;
    // Called before the line runs, so the observer also hears a line that then fails.
    if (lineObserver_) lineObserver_(line);
    try {
      runLine(line);
    } catch (const ScriptError& e) {
      err_ << "line " << lineNo << ": " << shortenedForEcho(e.message) << "\n";
      status = 2;
      return false;
    }
    // Flushed per line, so a program driving the game through a pipe gets the answer before it
    // sends the next line.
    out_.flush();
    return !session_.stopped();
  };
  int status = 0;
  for (const auto& line : firstLines) {
    if (!step(line, status)) return status;
  }
  std::string line;
  while (std::getline(script, line)) {
    if (!step(line, status)) return status;
  }
  return 0;
}

void ScriptRunner::runLine(const std::string& line) {
  auto words = splitScriptLine(line);
  // Blank and comment lines end here and do not count as steps.
  if (words.empty()) return;
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) fail("unknown command '" + words[0] + "'");
  // Echoed once the command is known but before it runs, so its output follows the echo. Steps are
  // counted only while echoing and differ from line numbers.
  if (echo_) out_ << "step " << ++steps_ << ": " << shortenedForEcho(line) << "\n";
  const Args args(words.begin() + 1, words.end());
  it->second(args);
}

void ScriptRunner::addCommands() {
  // Handlers copy this small lambda, as the local is gone when they run, and it asks the director
  // afresh at each call.
  auto dispatcher = []() -> engine::EventDispatcher& {
    return engine::Director::getInstance().getEventDispatcher();
  };

  commands_["wait"] = [this](const Args& a) {
    expectArgs(a, 1, 1, "wait SECONDS");
    const double s = number(a[0], "seconds");
    if (s < 0) fail("wait needs a time of 0 or more");
    if (s > kLongestWaitSeconds) fail("wait is at most one game day (86400 s), not " + a[0]);
    // Zero is accepted by the checks above and reaches the session as it is.
    session_.advance(s);
  };
  commands_["tap"] = [dispatcher](const Args& a) {
    expectArgs(a, 2, 2, "tap X Y");
    const auto p = point(a);
    // Press and release come with no frame between them; a script that needs one uses `down`,
    // `wait` and `up`.
    dispatcher().touchBegan(p);
    dispatcher().touchEnded(p);
  };
  commands_["down"] = [dispatcher](const Args& a) {
    expectArgs(a, 2, 2, "down X Y");
    dispatcher().touchBegan(point(a));
  };
  commands_["move"] = [dispatcher](const Args& a) {
    expectArgs(a, 2, 2, "move X Y");
    dispatcher().touchMoved(point(a));
  };
  commands_["up"] = [dispatcher](const Args& a) {
    expectArgs(a, 2, 2, "up X Y");
    dispatcher().touchEnded(point(a));
  };
  commands_["tap-image"] = [dispatcher](const Args& a) {
    expectArgs(a, 1, 2, "tap-image NAME [K]");
    // The index counts matches from the front: 1, the default, is the topmost visible sprite with
    // that image.
    const int k = a.size() > 1 ? integer(a[1], "index") : 1;
    if (k < 1) fail("the index counts from 1");
    engine::Vec2 centre;
    if (!findImageCentre(runningScene(), a[0], k, centre)) {
      fail("no visible node shows '" + a[0] + "'" + (k > 1 ? " " + a[1] + " times" : ""));
    }
    // The touch is sent to a point, not to the sprite found, so what lies over that point can
    // matter.
    dispatcher().touchBegan(centre);
    dispatcher().touchEnded(centre);
  };
  commands_["key"] = [dispatcher](const Args& a) {
    expectArgs(a, 1, 2, "key back|enter|backspace [down|up]");
    const auto code = keyCode(a[0]);
    if (!code) fail("unknown key '" + a[0] + "' (back, enter or backspace)");
    // Checked before any key event is sent, so a misspelt direction presses nothing. Without a
    // direction the key goes down and up at once.
    if (a.size() > 1 && a[1] != "down" && a[1] != "up") fail("a key goes down or up");
    if (a.size() == 1 || a[1] == "down") dispatcher().keyPressed(*code);
    if (a.size() == 1 || a[1] == "up") dispatcher().keyReleased(*code);
  };
  commands_["text"] = [dispatcher](const Args& a) {
    expectArgs(a, 1, 1, "text \"TYPED TEXT\"");
    dispatcher().textInput(a[0]);
  };
  commands_["host"] = [](const Args& a) {
    expectArgs(a, 1, 16, "host NAME [ARG...]");
    auto& callbacks = engine::hostCallbacks();
    // Asked first, so that a misspelt name stops the script with a message.
    if (!callbacks.has(a[0])) fail("the game has no host callback '" + a[0] + "'");
    // The answer (an SDK key, for some) goes back to the host only, never to the output.
    (void)callbacks.invoke(a[0], Args(a.begin() + 1, a.end()));
  };
  commands_["answer"] = [this](const Args& a) {
    expectArgs(a, 2, 2, "answer METHOD VALUE|missing");
    // Missing differs from empty: `answer METHOD ""` is still an answer.
    if (a[1] == "missing") {
      session_.host().makeMissing(a[0]);
    } else {
      session_.host().answer(a[0], a[1]);
    }
  };
  commands_["clock"] = [this](const Args& a) {
    expectArgs(a, 1, 1, "clock SECONDS");
    // A step forward from the present time, not a time of day; 1.2346 s is rounded to 1235 ms.
    const double s = number(a[0], "seconds");
    if (s < 0) fail("the clock only moves forward");
    // Compared as a double first: a step past the 64-bit range has no integer to convert to.
    const double millis = std::round(s * 1000.0);
    // Nothing is converted to an integer until this test passes. A product that overflowed to
    // infinity fails it as well.
    if (!(millis <= static_cast<double>(engine::kManualClockLimitMillis)) ||
        !session_.clock().advance(static_cast<std::int64_t>(millis))) {
      fail("a clock step of " + a[0] + " s would move the clock past its range");
    }
  };
  commands_["relaunch"] = [this](const Args& a) {
    expectArgs(a, 0, 0, "relaunch");
    // What happened before the relaunch still belongs to the next `dump log`.
    collectLog();
    session_.relaunch();
  };
  commands_["background"] = [this](const Args& a) {
    expectArgs(a, 0, 0, "background");
    session_.enterBackground();
  };
  commands_["foreground"] = [this](const Args& a) {
    expectArgs(a, 0, 0, "foreground");
    session_.enterForeground();
  };
  commands_["open"] = [this](const Args& a) {
    expectArgs(a, 1, 1, "open CLASS");
    auto scene = createScreen(a[0]);
    if (!scene) fail("no screen named '" + a[0] + "'");
    engine::Director::getInstance().replaceScene(std::move(scene));
    // The replacement takes effect at the next frame.
    session_.advance(engine::Director::getInstance().getAnimationInterval());
  };
  commands_["set"] = [](const Args& a) {
    expectArgs(a, 2, 2, "set NAME VALUE");
    auto& g = engine::globals();
    // Only existing globals can be set. Asking first also keeps an unknown name apart from a bad
    // value in the messages.
    if (!g.contains(a[0])) fail("no global named '" + a[0] + "'");
    if (!g.setFromString(a[0], a[1])) fail("bad value '" + a[1] + "' for " + a[0]);
  };
  commands_["store"] = [](const Args& a) {
    expectArgs(a, 3, 3, "store NAME int|bool|float|string VALUE");
    // The importer's rules: what a script stores, an export can bring back.
    if (const auto problem = engine::saveKeyProblem(a[0])) fail("bad key: " + *problem);
    auto& store = engine::services().store();
    const std::string& type = a[1];
    if (type == "int") {
      store.setInt(a[0], integer(a[2], "int"));
    } else if (type == "bool") {
      if (a[2] != "true" && a[2] != "false") fail("a bool is true or false");
      store.setBool(a[0], a[2] == "true");
    } else if (type == "float") {
      const double value = number(a[2], "float");
      // Checked as a double, before the narrowing to float below.
      if (const auto problem = engine::saveFloatProblem(value)) fail("bad float: " + *problem);
      store.setFloat(a[0], static_cast<float>(value));
    } else if (type == "string") {
      store.setString(a[0], a[2]);
    } else {
      fail("unknown type '" + type + "'");
    }
    // Reached only after a value was set, since the failing paths above throw.
    store.flush();
  };
  commands_["dump"] = [this](const Args& a) {
    expectArgs(a, 1, 1, "dump state|tree|log|layout");
    if (a[0] == "state") {
      dumpState();
    } else if (a[0] == "tree") {
      out_ << engine::jsonLine(dumpTree(runningScene())) << "\n";
    } else if (a[0] == "log") {
      dumpLog();
    } else if (a[0] == "layout") {
      // Stays empty in a build without the renderer, and the layout is then dumped with no
      // painter.
      LayoutPainter paint;
#ifdef WARDROBE_HAVE_RENDER
      paint = [this](engine::Node& root) -> std::optional<LayoutPixels> {
        auto shot = screenPixels(root, static_cast<int>(session_.options().window.width),
                                 static_cast<int>(session_.options().window.height));
        if (!shot) return std::nullopt;
        return LayoutPixels{shot->width, shot->height, std::move(shot->argb)};
      };
#endif
      out_ << engine::jsonLine(dumpLayout(runningScene(), paint)) << "\n";
    } else {
      fail("unknown dump '" + a[0] + "'");
    }
  };
  commands_["screenshot"] = [this](const Args& a) {
    // Checked in both builds, so a wrong argument count gives the usage message even without a
    // renderer.
    expectArgs(a, 1, 1, "screenshot PATH");
#ifdef WARDROBE_HAVE_RENDER
    const auto w = static_cast<int>(session_.options().window.width);
    const auto h = static_cast<int>(session_.options().window.height);
    if (!writeScreenshot(runningScene(), w, h, a[0])) fail("cannot write '" + a[0] + "'");
#else
    (void)this;  // the session gives the size only to the renderer
    fail("this build has no renderer for screenshots");
#endif
  };
  commands_["dress"] = [](const Args& a) {
    expectArgs(a, 2, 2, "dress CATEGORY ITEM");
    if (!dressItem(integer(a[0], "category"), integer(a[1], "item"))) {
      fail("no item " + a[1] + " in category " + a[0]);
    }
  };
  commands_["look-code"] = [this](const Args& a) {
    expectArgs(a, 0, 0, "look-code");
    out_ << lookCode(currentLook()) << "\n";
  };
  commands_["wear"] = [this](const Args& a) {
    expectArgs(a, 1, 1, "wear CODE|PICTURE");
    const LookRead look = readLookCodeOrPicture(a[0]);
    if (!look.items) fail(look.reason);
    nlohmann::json leftOff = nlohmann::json::array();
    // wearLook runs once, as the loop's range, so the look is put on before the line below is
    // printed.
    for (const LookTap& t : wearLook(*look.items).leftOff) leftOff.push_back({t.category, t.item});
    // `look` is the code of the look that was asked for; the pairs of category and item in
    // `leftOff` tell what was not put on.
    out_ << engine::jsonLine({{"look", lookCode(*look.items)}, {"leftOff", leftOff}}) << "\n";
  };
  commands_["save-look"] = [](const Args& a) {
    expectArgs(a, 1, 2, "save-look PATH [transparent]");
    if (a.size() == 2 && a[1] != "transparent") fail("save-look takes 'transparent' after the path, not '" + a[1] + "'");
    const LookGround ground = a.size() == 2 ? LookGround::Transparent : LookGround::Backdrop;
    // A returned value is the reason for failure; an empty one means success.
    if (const auto why = saveLookPicture(currentLook(), a[0], ground)) fail(*why);
  };
  commands_["judge"] = [this](const Args& a) {
    expectArgs(a, 0, 0, "judge");
    out_ << engine::jsonLine(judgeCurrentOutfit()) << "\n";
  };
}

void ScriptRunner::dumpState() { out_ << engine::jsonLine(gameStateJson()) << "\n"; }

// Moves what the session's services and the host callbacks have gathered into the log as one
// batch, along with the counts of dropped entries. `relaunch` must call it first, or events from
// before it could be missing from the next dump.
void ScriptRunner::collectLog() {
  LogBatch batch;
  batch.hostCalls = session_.host().takeCalls();
  batch.droppedHostCalls = session_.host().takeDroppedCalls();
  batch.hostCallbacks = engine::hostCallbacks().takeDelivered();
  batch.droppedHostCallbacks = engine::hostCallbacks().takeDroppedDelivered();
  batch.analytics = session_.analytics().take();
  batch.droppedAnalytics = session_.analytics().takeDropped();
  batch.audio = session_.audio().takeEvents();
  batch.droppedAudio = session_.audio().takeDroppedEvents();
  batch.secondAudio = session_.secondAudio().takeEvents();
  batch.droppedSecondAudio = session_.secondAudio().takeDroppedEvents();
  batch.links = session_.links().take();
  log_.add(std::move(batch));
}

void ScriptRunner::dumpLog() {
  // Collected before taking, so the dump covers earlier batches and what happened since the last
  // one.
  collectLog();
  out_ << engine::jsonLine(log_.take()) << "\n";
}
