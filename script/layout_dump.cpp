#include "script/layout_dump.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/button_table.h"
#include "engine/asset_catalog.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "script/scene_dump.h"

namespace {

using engine::Rect;

// Below half a design unit an edge is taken as touching, not crossing.
constexpr float kSlack = 0.5f;
// A picture covering this much of the screen is a background or a touch catcher.
constexpr float kFullScreenShare = 0.5f;

// Pictures whose edge must stay on the screen: the girls and the avatars.
constexpr std::array<const char*, 3> kFigurePrefixes = {"MS_Girl_", "LevelGirls_", "GameAvatar_"};
// The dressed girl's layers count as a figure while she is shown whole (the results screen's
// two girls); the play screen's camera frames her close on purpose.
constexpr std::array<const char*, 2> kCharacterPrefixes = {"PlayAreaCharcter", "DressupItem_"};
constexpr float kWholeFigureScale = 0.3f;
// A button over this much of its picture on a girl's box covers her.
constexpr double kButtonOnFigureShare = 0.05;

// Text stands out from a pixel when their light differs by 3:1 or more (the measure of readable
// large text); a label is lost when more than half of the pixels under it fall short.
constexpr double kReadableContrast = 3.0;
constexpr double kLostShare = 0.5;
// An outline this many pixels wide or more rings the text with a ground of its own.
constexpr float kOutlinePx = 1.f;

struct Rgb {
  double r = 0, g = 0, b = 0;  // 0..255
};

// Relative light of a colour, 0 (black) to 1 (white), sRGB channels made linear.
double luminance(const Rgb& c) {
  auto linear = [](double v) {
    v /= 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const Rgb& a, const Rgb& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

float area(const Rect& r) { return std::max(0.f, r.size.width) * std::max(0.f, r.size.height); }

Rect intersection(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
  const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect shrunk(const Rect& r, float by) {
  return {r.minX() + by, r.minY() + by, r.size.width - 2 * by, r.size.height - 2 * by};
}

double rounded(double share) { return std::round(share * 100.0) / 100.0 + 0.0; }

// The visible-pixel boxes of the generated images, in image units (origin lower-left), from the
// asset folder's manifest; an image it does not list is measured whole.
class OpaqueBoxes {
 public:
  OpaqueBoxes() = default;
  explicit OpaqueBoxes(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("images") || !doc["images"].is_array()) return;
    for (const auto& img : doc["images"]) {
      if (!img.is_object() || !img.contains("opaque") || !img.contains("file")) continue;
      const auto& o = img["opaque"];
      if (!o.is_array() || o.size() != 4 || !img["file"].is_string()) continue;
      if (!img.contains("width") || !img.contains("height")) continue;
      const float w = img["width"].get<float>(), h = img["height"].get<float>();
      if (w <= 0 || h <= 0) continue;
      boxes_[img["file"].get<std::string>()] = {
          o[0].get<float>() / w, o[1].get<float>() / h, (o[2].get<float>() - o[0].get<float>()) / w,
          (o[3].get<float>() - o[1].get<float>()) / h};
    }
  }
  // The opaque part of a node showing `image` with content size `size`, in the node's space.
  [[nodiscard]] Rect of(const std::string& image, engine::Size size) const {
    const auto it = boxes_.find(image);
    if (it == boxes_.end()) return {0, 0, size.width, size.height};
    const Rect& f = it->second;
    return {f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
            f.size.height * size.height};
  }

 private:
  std::map<std::string, Rect> boxes_;  // fractions of the image
};

// The boxes of the asset folder's manifest, parsed again only when its text changes: a check
// comes at every moment a scenario looks at, and parsing the whole manifest would be most of it.
const OpaqueBoxes& opaqueBoxes(const engine::AssetCatalog& assets) {
  static std::optional<std::string> parsedText;
  static OpaqueBoxes boxes;
  std::optional<std::string> text = assets.readFile("manifest.json");
  if (text != parsedText) {
    boxes = text ? OpaqueBoxes(*text) : OpaqueBoxes();
    parsedText = std::move(text);
  }
  return boxes;
}

struct Measured {
  const NodeView* view = nullptr;
  Rect box;  // world, cut to its clipping parents
};

class LayoutCheck {
 public:
  explicit LayoutCheck(engine::Node& root, const LayoutPainter& paint)
      : root_(root),
        paint_(paint),
        views_(nodesInDrawOrder(root)),
        boxes_(opaqueBoxes(engine::services().assets())),
        screen_(0, 0, engine::Director::getInstance().getVisibleSize().width,
                engine::Director::getInstance().getVisibleSize().height) {
    for (std::size_t i = 0; i < views_.size(); ++i) index_[views_[i].node] = i;
  }

  nlohmann::json run() {
    checkButtons();
    checkFigures();
    checkButtonsOverFigures();
    checkLabels();
    checkBackground();
    if (paint_) checkContrast();
    return {{"size", {screen_.size.width, screen_.size.height}}, {"faults", faults_}};
  }

 private:
  [[nodiscard]] bool shown(const NodeView& v) const { return v.visible && v.opacity > 0.02f; }

  [[nodiscard]] static std::string nameOf(const engine::Node& n) {
    if (n.kind() == engine::NodeKind::Sprite)
      return static_cast<const engine::Sprite&>(n).getFileName();
    if (n.kind() == engine::NodeKind::Label)
      return "\"" + static_cast<const engine::Label&>(n).getString() + "\"";
    return n.getName().empty() ? std::string("node") : n.getName();
  }

  // The node's picture in world units: a sprite by its opaque pixels, any other node by its
  // content box; cut to every clipping parent (a stencil's box, a scroll view's view).
  [[nodiscard]] Rect pictureBox(const NodeView& v) const {
    const engine::Node& n = *v.node;
    Rect local{0, 0, n.getContentSize().width, n.getContentSize().height};
    if (n.kind() == engine::NodeKind::Sprite)
      local = boxes_.of(static_cast<const engine::Sprite&>(n).getFileName(), n.getContentSize());
    Rect box = v.world.applyToRect(local);
    for (const engine::Node* p = n.getParent(); p; p = p->getParent()) {
      if (p->kind() == engine::NodeKind::ScrollView) {
        const auto& view = static_cast<const engine::ScrollView&>(*p);
        box = intersection(box, p->nodeToWorldTransform().applyToRect(view.viewRect()));
      } else if (p->kind() == engine::NodeKind::Clipping) {
        const auto& clip = static_cast<const engine::ClippingNode&>(*p);
        const engine::Node* stencil = clip.getStencil();
        if (!stencil || clip.isInverted()) continue;
        const engine::AffineTransform world =
            p->nodeToWorldTransform() * stencil->nodeToParentTransform();
        box = intersection(box, world.applyToRect({0, 0, stencil->getContentSize().width,
                                                   stencil->getContentSize().height}));
      }
    }
    return box;
  }

  void fault(const std::string& kind, std::vector<std::string> what, double share) {
    const std::string key = kind + "|" + nlohmann::json(what).dump();
    if (!seen_.insert(key).second) return;
    faults_.push_back({{"kind", kind}, {"what", std::move(what)}, {"share", rounded(share)}});
  }

  // Part of `box` outside the screen, 0 when it lies inside within the slack.
  [[nodiscard]] double offScreenShare(const Rect& box) const {
    if (box.minX() >= -kSlack && box.minY() >= -kSlack && box.maxX() <= screen_.maxX() + kSlack &&
        box.maxY() <= screen_.maxY() + kSlack)
      return 0.0;
    const float a = area(box);
    return a > 0 ? 1.0 - area(intersection(box, screen_)) / a : 0.0;
  }

  void checkButtons() {
    std::vector<Measured> buttons;
    const float catcherArea = kFullScreenShare * area(screen_);
    for (const NodeView& v : views_) {
      const auto* holder = dynamic_cast<const LiveButtonHolder*>(v.node);
      if (!holder || !shown(v)) continue;
      std::vector<Measured> own;
      bool catches = false;
      for (const engine::Node* node : holder->liveButtons()) {
        const auto it = index_.find(node);
        if (it == index_.end() || !shown(views_[it->second])) continue;
        const Rect box = pictureBox(views_[it->second]);
        // Wholly off the screen: parked there on purpose until its moment comes.
        if (area(box) <= 0.f || area(intersection(box, screen_)) <= 0.f) continue;
        if (area(box) >= catcherArea) {
          catches = true;  // a backdrop taking every touch, no button of its own
          continue;
        }
        own.push_back({&views_[it->second], box});
      }
      if (catches) buttons.clear();  // nothing behind a touch catcher gets a touch
      buttons.insert(buttons.end(), own.begin(), own.end());
    }
    buttons_ = buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      const std::string a = nameOf(*buttons[i].view->node);
      const double off = offScreenShare(buttons[i].box);
      if (off > 0.005) fault("button-off-screen", {a}, off);
      for (std::size_t j = i + 1; j < buttons.size(); ++j) {
        const Rect both =
            intersection(shrunk(buttons[i].box, kSlack), shrunk(buttons[j].box, kSlack));
        const float smaller = std::min(area(buttons[i].box), area(buttons[j].box));
        if (area(both) <= 0.f || smaller <= 0.f) continue;
        const double share = area(both) / smaller;
        if (share > 0.005) fault("overlap", {a, nameOf(*buttons[j].view->node)}, share);
      }
    }
  }

  void checkFigures() {
    for (const NodeView& v : views_) {
      if (!shown(v) || v.node->kind() != engine::NodeKind::Sprite) continue;
      const std::string& image = static_cast<const engine::Sprite&>(*v.node).getFileName();
      auto startsAny = [&](const auto& prefixes) {
        return std::any_of(prefixes.begin(), prefixes.end(),
                           [&](const char* p) { return image.rfind(p, 0) == 0; });
      };
      const float scale = std::hypot(v.world.a, v.world.b);
      const bool figure = startsAny(kFigurePrefixes) ||
                          (startsAny(kCharacterPrefixes) && scale < kWholeFigureScale);
      if (!figure || image == "MS_Girl_Light.png") continue;  // the main menu's spotlight
      const Rect box = pictureBox(v);
      if (area(box) <= 0.f) continue;
      // Wholly off the screen she is out of sight (parked, or not yet slid in), not cut.
      const double off = offScreenShare(box);
      if (off > 0.005 && off < 0.995) fault("figure-cut", {image}, off);
      if (startsAny(kFigurePrefixes) && off < 0.995) figures_.push_back({&v, box});
    }
  }

  // A button lying on a girl standing on her own (not one drawn inside the button's picture):
  // the button hides her, or she seems to be the button.
  void checkButtonsOverFigures() {
    auto within = [](const engine::Node* n, const engine::Node* ancestor) {
      for (; n; n = n->getParent())
        if (n == ancestor) return true;
      return false;
    };
    for (const Measured& b : buttons_) {
      const float own = area(b.box);
      if (own <= 0.f) continue;
      for (const Measured& f : figures_) {
        if (within(f.view->node, b.view->node) || within(b.view->node, f.view->node)) continue;
        const double share = area(intersection(shrunk(b.box, kSlack), f.box)) / own;
        if (share > kButtonOnFigureShare)
          fault("button-over-figure", {nameOf(*b.view->node), nameOf(*f.view->node)}, share);
      }
    }
  }

  // A text is checked against the picture under its middle, the front-most one drawn before it
  // that is not a background: its ends must lie within that picture's.
  void checkLabels() {
    const float backgroundArea = kFullScreenShare * area(screen_);
    for (std::size_t i = 0; i < views_.size(); ++i) {
      const NodeView& v = views_[i];
      if (!shown(v) || v.node->kind() != engine::NodeKind::Label) continue;
      const auto& label = static_cast<const engine::Label&>(*v.node);
      if (label.getString().empty()) continue;
      const Rect text = pictureBox(v);
      if (area(text) <= 0.f) continue;
      const engine::Vec2 middle{text.midX(), text.midY()};
      for (std::size_t j = i; j-- > 0;) {
        const NodeView& under = views_[j];
        if (!shown(under) || under.node->kind() != engine::NodeKind::Sprite) continue;
        const Rect back = pictureBox(under);
        if (area(back) >= backgroundArea || !back.containsPoint(middle)) continue;
        const float out = std::max(0.f, back.minX() - text.minX() - kSlack) +
                          std::max(0.f, text.maxX() - back.maxX() - kSlack);
        if (out > 0.f)
          fault("label-overflow", {nameOf(label), nameOf(*under.node)}, out / text.size.width);
        break;
      }
    }
  }

  // The back-most picture that covers most of the screen must cover all of it.
  void checkBackground() {
    const float fullArea = kFullScreenShare * area(screen_);
    for (const NodeView& v : views_) {
      if (!shown(v)) continue;
      const auto kind = v.node->kind();
      if (kind != engine::NodeKind::Sprite && kind != engine::NodeKind::ColorLayer) continue;
      const Rect box = pictureBox(v);
      if (area(box) < fullArea) continue;
      const Rect covered = intersection(shrunk(screen_, kSlack), box);
      if (area(covered) < area(shrunk(screen_, kSlack)) - 1.f)
        fault("background-short", {nameOf(*v.node)}, 1.0 - area(covered) / area(screen_));
      return;
    }
  }

  // The tint the label's text is drawn with: its colour times every parent's.
  [[nodiscard]] static Rgb tintOf(const engine::Node& n) {
    Rgb tint{255, 255, 255};
    for (const engine::Node* p = &n; p; p = p->getParent()) {
      const engine::Color3B c = p->getColor();
      tint = {tint.r * c.r / 255.0, tint.g * c.g / 255.0, tint.b * c.b / 255.0};
    }
    return tint;
  }

  // Each shown text against the screen drawn without any text: the pixels under its box.
  void checkContrast() {
    std::vector<std::pair<const NodeView*, Rect>> labels;
    std::vector<engine::Node*> hidden;
    for (const NodeView& v : views_) {
      if (v.node->kind() != engine::NodeKind::Label) continue;
      if (v.node->isVisible()) {
        v.node->setVisible(false);
        hidden.push_back(v.node);
      }
      if (!shown(v) || static_cast<const engine::Label&>(*v.node).getString().empty()) continue;
      const Rect box = intersection(pictureBox(v), screen_);
      if (area(box) > 0.f) labels.emplace_back(&v, box);
    }
    const std::optional<LayoutPixels> pixels = labels.empty() ? std::nullopt : paint_(root_);
    for (engine::Node* n : hidden) n->setVisible(true);
    if (!pixels || pixels->width <= 0 || pixels->height <= 0 ||
        pixels->argb.size() != static_cast<std::size_t>(pixels->width) * pixels->height)
      return;
    const double kx = pixels->width / screen_.size.width;
    const double ky = pixels->height / screen_.size.height;
    for (const auto& [view, box] : labels) {
      const auto& label = static_cast<const engine::Label&>(*view->node);
      const Rgb tint = tintOf(label);
      auto drawn = [&](engine::Color4B c) {
        return Rgb{c.r * tint.r / 255.0, c.g * tint.g / 255.0, c.b * tint.b / 255.0};
      };
      const Rgb ink = drawn(label.getTextColor());
      const double alpha = label.getTextColor().a / 255.0 * view->opacity;
      const float outlinePx = static_cast<float>(label.getOutlineWidth()) *
                              std::hypot(view->world.c, view->world.d) * static_cast<float>(ky);
      if (label.getOutlineWidth() > 0 && outlinePx >= kOutlinePx &&
          label.getOutlineColor().a >= 128 &&
          contrast(ink, drawn(label.getOutlineColor())) >= kReadableContrast)
        continue;
      const int x0 = std::clamp(static_cast<int>(std::floor(box.minX() * kx)), 0, pixels->width);
      const int x1 = std::clamp(static_cast<int>(std::ceil(box.maxX() * kx)), 0, pixels->width);
      const int y0 = std::clamp(static_cast<int>(std::floor(pixels->height - box.maxY() * ky)), 0,
                                pixels->height);
      const int y1 = std::clamp(static_cast<int>(std::ceil(pixels->height - box.minY() * ky)), 0,
                                pixels->height);
      std::size_t all = 0, lost = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const std::uint32_t p = pixels->argb[static_cast<std::size_t>(y) * pixels->width + x];
          const Rgb ground{static_cast<double>((p >> 16) & 0xff), static_cast<double>((p >> 8) & 0xff),
                           static_cast<double>(p & 0xff)};
          // Faded text shows partly as its ground.
          const Rgb seen{alpha * ink.r + (1 - alpha) * ground.r, alpha * ink.g + (1 - alpha) * ground.g,
                         alpha * ink.b + (1 - alpha) * ground.b};
          ++all;
          if (contrast(seen, ground) < kReadableContrast) ++lost;
        }
      }
      if (all == 0) continue;
      const double share = static_cast<double>(lost) / static_cast<double>(all);
      if (share > kLostShare) fault("label-contrast", {nameOf(label)}, share);
    }
  }

  engine::Node& root_;
  const LayoutPainter& paint_;
  std::vector<NodeView> views_;
  std::vector<Measured> buttons_, figures_;
  const OpaqueBoxes& boxes_;
  Rect screen_;
  std::unordered_map<const engine::Node*, std::size_t> index_;
  std::set<std::string> seen_;
  nlohmann::json faults_ = nlohmann::json::array();
};

}  // namespace

nlohmann::json dumpLayout(engine::Node& root, const LayoutPainter& paint) {
  return LayoutCheck(root, paint).run();
}
