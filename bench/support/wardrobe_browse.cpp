#include "bench/support/wardrobe_browse.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "bench/support/game_session.h"
#include "script/recording_header.h"
#include "script/scene_dump.h"
#include "script/script_runner.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"
#include "play/outfit_catalog.h"
#include "play/tab_thumbnails.h"

namespace benchgame {
namespace {

// Seconds a player waits: for the how-to-play pop-up's close button, for the panels to come in, after a thumbnail (the strip rolls in),
// after an item (the screen's touch lock), after a drag.
constexpr double kHowToPlay = 4.5;
constexpr double kSettle = 3.5;
constexpr double kAfterThumbnail = 1.6;
constexpr double kAfterItem = 1.2;
constexpr double kAfterDrag = 0.2;
constexpr int kShotEvery = 10;
constexpr int kMaxDrags = 40;

struct Found {
  engine::Sprite* sprite = nullptr;
  engine::Vec2 centre;
};

// The front-most effectively visible sprite showing `image`.
Found findShown(const std::string& image) {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (scene == nullptr) return {};
  const std::vector<NodeView> nodes = nodesInDrawOrder(*scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
    if (!it->visible || it->node->kind() != engine::NodeKind::Sprite) continue;
    auto* s = static_cast<engine::Sprite*>(it->node);
    if (!s->hasImage() || s->getFileName() != image) continue;
    const engine::Size size = s->getContentSize();
    return {s, it->world.apply({size.width * 0.5f, size.height * 0.5f})};
  }
  return {};
}

const engine::ScrollView* scrollViewOf(const engine::Node* n) {
  for (; n != nullptr; n = n->getParent()) {
    if (n->kind() == engine::NodeKind::ScrollView) return static_cast<const engine::ScrollView*>(n);
  }
  return nullptr;
}

std::string number(float v) {
  std::ostringstream s;
  s.precision(1);
  s << std::fixed << v;
  return s.str();
}

class Browser {
 public:
  Browser() : session_(options()), runner_(session_, out_, err_) {}

  static SessionOptions options() {
    SessionOptions o;
    o.assetDir = contentDir();
    return o;
  }

  void launch() { session_.launch(); }

  // Keeps a line for the recording without running it here (a screenshot changes nothing).
  void record(const std::string& line) { script_ << line << '\n'; }

  // Runs a line here and keeps it for the recording.
  void run(const std::string& line) {
    runner_.runLine(line);
    script_ << line << '\n';
  }

  void wait(double s) { run("wait " + number(static_cast<float>(s))); }

  // Drags the scroll view holding `image` until the sprite's centre is well inside its view;
  // false when it never gets there.
  bool bringIntoView(const std::string& image) {
    float lastOff = 0.f;
    for (int drag = 0; drag < kMaxDrags; ++drag) {
      const Found f = findShown(image);
      if (f.sprite == nullptr) return false;
      const engine::ScrollView* view = scrollViewOf(f.sprite);
      if (view == nullptr) return true;
      const engine::Size vs = view->getViewSize();
      const engine::Vec2 lo = view->convertToWorldSpace({0.f, 0.f});
      const engine::Vec2 hi = view->convertToWorldSpace({vs.width, vs.height});
      const engine::Vec2 mid = (lo + hi) * 0.5f;
      const bool across = view->getDirection() == engine::ScrollDirection::Horizontal;
      const float span = across ? hi.x - lo.x : hi.y - lo.y;
      const float off = across ? f.centre.x - mid.x : f.centre.y - mid.y;
      // Within the middle 60 % of the view, or as far in as the view scrolls (a drag moved
      // nothing) while inside it: a tap there lands.
      const bool inside = std::fabs(off) < span * 0.45f;
      if (std::fabs(off) < span * 0.3f || (drag > 0 && off == lastOff && inside)) return true;
      lastOff = off;
      const float step = std::clamp(-off, -span * 0.4f, span * 0.4f);
      const engine::Vec2 d = across ? engine::Vec2{step, 0.f} : engine::Vec2{0.f, step};
      run("down " + number(mid.x) + " " + number(mid.y));
      for (int k = 1; k <= 6; ++k) {
        const engine::Vec2 p = mid + d * (static_cast<float>(k) / 6.f);
        run("move " + number(p.x) + " " + number(p.y));
      }
      const engine::Vec2 end = mid + d;
      run("up " + number(end.x) + " " + number(end.y));
      wait(kAfterDrag);
    }
    return false;
  }

  bool tap(const std::string& image) {
    if (!bringIntoView(image)) return false;
    const Found f = findShown(image);
    if (f.sprite == nullptr) return false;
    run("tap " + number(f.centre.x) + " " + number(f.centre.y));
    return true;
  }

  std::string finish() {
    script_ << formatFinalState(gameStateJson()) << '\n';
    return script_.str();
  }

  // The lines so far, for a look at where a browse went wrong.
  std::string soFar() const { return script_.str(); }

 private:
  HeadlessSession session_;
  std::ostringstream out_, err_;
  ScriptRunner runner_;
  std::ostringstream script_;
};

BrowseRecording& failed(BrowseRecording& rec, const Browser& b) {
  rec.partial = b.soFar();
  return rec;
}

}  // namespace

std::string recordCommands(const std::vector<std::string>& commands, std::string& problem) {
  Browser b;
  RecordingHeader header;
  header.clockStartMillis = engine::kHeadlessClockStartMillis;
  try {
    b.launch();
    for (const std::string& c : commands) b.run(c);
  } catch (const ScriptRunner::ScriptError& e) {
    problem = e.message;
    return {};
  }
  return formatRecordingHeader(header) + b.finish();
}

BrowseRecording recordWardrobeBrowse(const std::string& shotDir) {
  BrowseRecording rec;
  Browser b;
  RecordingHeader header;
  header.clockStartMillis = engine::kHeadlessClockStartMillis;
  std::string script = formatRecordingHeader(header);
  try {
    b.launch();
    // Every item open to wear: the browse taps each one once, nothing asks for coins or videos.
    b.run("set LockManage false");
    b.run("set Playsingal true");
    b.run("open PlayArea");
    // The how-to-play pop-up of a single-player game, closed; then the panels come in.
    b.wait(kHowToPlay);
    if (!b.tap("InfoCloseBtn.png")) {
      rec.problem = "the how-to-play pop-up does not show its close button";
      return failed(rec, b);
    }
    b.wait(kSettle);
    for (const OutfitTab tab : {OutfitTab::DressUp, OutfitTab::MakeUp}) {
      if (tab == OutfitTab::MakeUp) {
        // The switch shows the other tab's picture.
        if (!b.tap("PlayThumb_1.png")) {
          rec.problem = "the tab switch is not on screen";
          return failed(rec, b);
        }
        b.wait(kSettle);
      }
      for (int n = 1; n <= TabThumbnails::kThumbnails; ++n) {
        const int c = categoryForThumbnail(tab, n);
        if (!b.tap(thumbnailPicture(tab, n, 2)) && !b.tap(thumbnailPicture(tab, n, 1))) {
          rec.problem = "thumbnail " + std::to_string(n) + " cannot be reached";
          return failed(rec, b);
        }
        b.wait(kAfterThumbnail);
        for (int i = 1; i <= categoryItemCount(c); ++i) {
          if (!b.tap(itemStripIcon(c, i))) {
            rec.problem = "item " + std::to_string(i) + " of category " + std::to_string(c) +
                          " cannot be reached";
            return failed(rec, b);
          }
          b.wait(kAfterItem);
          if (++rec.items % kShotEvery == 0) {
            b.record("screenshot " + quoteScriptWord(shotDir + "/shot-" + std::to_string(++rec.screenshots) + ".png"));
          }
        }
      }
    }
  } catch (const ScriptRunner::ScriptError& e) {
    rec.problem = e.message;
    return failed(rec, b);
  }
  rec.script = script + b.finish();
  return rec;
}

}  // namespace benchgame
