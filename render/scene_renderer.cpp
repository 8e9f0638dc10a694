#include "render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "render/frame_bands.h"
#include "render/readable_texture.h"
#include "render/sdl_context.h"
#include "render/turned_copy.h"
#include "engine/cpu_cores.h"
#include "engine/director.h"
#include "engine/edit_box.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"

namespace rendering {
namespace {

// Transforms whose off-diagonal terms stay below this (in pixels per unit) count as keeping
// the axes; the leftover is far below a pixel over any sprite of the game.
constexpr float kAxisEps = 1e-4f;

bool keepsAxes(const engine::AffineTransform& m) {
  return std::fabs(m.b) < kAxisEps && std::fabs(m.c) < kAxisEps;
}

Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(std::lround(v), 0L, 255L)); }

SDL_Color modOf(engine::Color3B tint, float opacity) {
  return {tint.r, tint.g, tint.b, to8(opacity * 255.f)};
}

SDL_BlendMode blendOf(engine::BlendMode m) {
  return m == engine::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

int roundPx(float v) { return static_cast<int>(std::lround(v)); }

// The part `unit` of an image (in its unit square, y up) in the texels of a w x h texture of
// it, rows from the top.
SDL_Rect texelsOf(const engine::Rect& unit, int w, int h) {
  const auto fw = static_cast<float>(w);
  const auto fh = static_cast<float>(h);
  return {roundPx(unit.minX() * fw), roundPx((1.f - unit.maxY()) * fh),
          roundPx(unit.size.width * fw), roundPx(unit.size.height * fh)};
}

// A copy of a texture, straight or turned, with its tint, alpha and blending.
void runCopy(SDL_Renderer* r, const RecordedCall& c) {
  SDL_SetTextureColorMod(c.texture, c.mod.r, c.mod.g, c.mod.b);
  SDL_SetTextureAlphaMod(c.texture, c.mod.a);
  SDL_SetTextureBlendMode(c.texture, c.blend);
  if (c.kind == RecordedCall::Kind::CopyTurned) {
    const SDL_FPoint pivot{c.dstF.w * 0.5f, c.dstF.h * 0.5f};
    SDL_RenderCopyExF(r, c.texture, &c.src, &c.dstF, c.degrees, &pivot, c.flip);
  } else if (c.flip != SDL_FLIP_NONE) {
    SDL_RenderCopyEx(r, c.texture, &c.src, &c.dst, 0.0, nullptr, c.flip);
  } else {
    SDL_RenderCopy(r, c.texture, &c.src, &c.dst);
  }
}

}  // namespace

void replayCall(SDL_Renderer* r, const RecordedCall& c) {
  switch (c.kind) {
    case RecordedCall::Kind::Copy:
    case RecordedCall::Kind::CopyTurned:
      runCopy(r, c);
      break;
    case RecordedCall::Kind::Fill:
      SDL_SetRenderDrawBlendMode(r, c.blend);
      SDL_SetRenderDrawColor(r, c.mod.r, c.mod.g, c.mod.b, c.mod.a);
      SDL_RenderFillRect(r, &c.dst);
      break;
    case RecordedCall::Kind::Geometry:
      // Textured triangles carry their tint in the vertices.
      if (c.texture != nullptr) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        SDL_SetTextureBlendMode(c.texture, c.blend);
      } else {
        SDL_SetRenderDrawBlendMode(r, c.blend);
      }
      SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                         nullptr, 0);
      break;
    case RecordedCall::Kind::SetClip:
      SDL_RenderSetClipRect(r, &c.dst);
      break;
    case RecordedCall::Kind::ClearClip:
      SDL_RenderSetClipRect(r, nullptr);
      break;
  }
}

void replayCalls(SDL_Renderer* r, const std::vector<RecordedCall>& calls) {
  for (const RecordedCall& c : calls) replayCall(r, c);
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : sdl_(renderer), textures_(renderer), texts_(renderer),
      software_(isSoftwareRenderer(renderer)) {
  ensureRenderLibraries();
  // A GPU draws the back of the frame again for little; keeping it would read the whole output
  // back from the GPU whenever it changes and hold a copy of it in the process's memory.
  keepBack_ = software_;
}

void SceneRenderer::setBandThreads(unsigned threads) {
  bandThreads_ = threads;
  bands_.reset();
}

SceneRenderer::~SceneRenderer() {
  dropKeptBack();
  for (auto* pool : {&layerPool_, &maskPool_, &uploadPool_}) {
    for (SDL_Texture* t : *pool) {
      if (t != nullptr) SDL_DestroyTexture(t);
    }
  }
}

engine::AffineTransform SceneRenderer::toPixels(const engine::AffineTransform& w) const {
  // World y grows upwards from the bottom edge; pixel rows grow downwards from the top.
  return {kx_ * w.a, -ky_ * w.b, kx_ * w.c, -ky_ * w.d, kx_ * w.tx,
          static_cast<float>(outH_) - ky_ * w.ty};
}

bool SceneRenderer::startFrame(std::optional<engine::Size> world, bool newFrame) {
  // The viewport is where the world shows: the whole output unless the window keeps part of
  // it for something else.
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(sdl_, &viewport);
  outW_ = viewport.w;
  outH_ = viewport.h;
  const engine::Size visible = world ? *world : engine::Director::getInstance().getVisibleSize();
  if (outW_ <= 0 || outH_ <= 0 || visible.width <= 0.f || visible.height <= 0.f) return false;
  kx_ = static_cast<float>(outW_) / visible.width;
  ky_ = static_cast<float>(outH_) / visible.height;
  if (newFrame) textures_.beginFrame();
  return true;
}

void SceneRenderer::planFrame(engine::Node& root) {
  items_.clear();
  engine::collectDrawList(root, items_);
  // Everything this frame draws is decoded and scaled up front, in parallel when new.
  wants_.clear();
  later_.clear();
  plan_ = &wants_;
  for (const engine::DrawItem& item : items_) {
    if (item.op != engine::DrawItem::Op::Draw || item.node == nullptr) continue;
    const engine::NodeKind k = item.node->kind();
    if (k == engine::NodeKind::Sprite || k == engine::NodeKind::ProgressBar ||
        k == engine::NodeKind::EditBox) {
      drawItem(item);
    }
  }
  plan_ = nullptr;
}

void SceneRenderer::lookAhead(engine::Node& root, const TimeLeft& timeLeft) {
  if (!lookAhead_) return;
  planLookAhead(root);
  walkAgain_ = !textures_.prepareLater(later_, timeLeft);
}

bool SceneRenderer::prepare(engine::Node& root, const TimeLeft& timeLeft,
                            std::optional<engine::Size> world) {
  prepared_ = nullptr;
  if (!startFrame(world, true)) return true;
  planFrame(root);
  const bool ready = textures_.prepareWithin(wants_, timeLeft);
  lookAhead(root, timeLeft);
  if (ready) {
    prepared_ = &root;
    notePictures(root);
    // Once the running screen's own pictures are all asked for.
    if (!walkAgain_) lookAheadToNextScreens(root, timeLeft);
  }
  return ready;
}

void SceneRenderer::notePictures(const engine::Node& root) {
  if (root.kind() != engine::NodeKind::Scene) return;
  const std::string name = static_cast<const engine::Scene&>(root).className();
  screenPictures_.try_emplace(name, wants_);
}

void SceneRenderer::lookAheadToNextScreens(const engine::Node& root, const TimeLeft& timeLeft) {
  if (!lookAhead_ || root.kind() != engine::NodeKind::Scene) return;
  for (const std::string& next : static_cast<const engine::Scene&>(root).scenesAhead()) {
    const auto it = screenPictures_.find(next);
    if (it == screenPictures_.end()) continue;
    // The running screen's own pictures keep the budget's upper half.
    if (!textures_.prepareLater(it->second, timeLeft, 0.5)) return;
  }
}

void SceneRenderer::render(engine::Node& root, std::optional<engine::Size> world) {
  stats_ = {};
  // Right after its prepare, the frame is the one prepared: its pictures are in, and counted
  // as drawn in it.
  const bool prepared = std::exchange(prepared_, nullptr) == &root;
  if (!startFrame(world, !prepared)) return;
  // A frame on the software renderer's own output is kept whole and then drawn in bands.
  banded_ = false;
  if (software_ && output_ != nullptr && SDL_GetRenderTarget(sdl_) == nullptr) {
    if (!bands_) bands_ = std::make_unique<FrameBands>(bandThreads_ > 0 ? bandThreads_ : engine::usableCores());
    // One thread asked for by name draws as SDL draws; on one core the frame is one band.
    banded_ = bandThreads_ != 1;
  }
  kept_.clear();
  offscreen_ = 0;
  // The tree as it is now: what a prepare found ready is not decoded again.
  planFrame(root);
  stats_.waitedFor = textures_.prepare(wants_);
  if (!prepared) lookAhead(root);
  surveyItems();
  clips_.clear();
  setClip(std::nullopt);
  // Nothing before the last solid full-screen picture shows.
  const std::size_t start = drawKeptBack(firstShown_);
  drawRange(start, items_.size());
  // A list that leaves clips open still ends in a clean state.
  while (!clips_.empty()) endClip();
  setClip(std::nullopt);
  if (banded_) {
    drawKeptCalls();
    kept_.clear();
    banded_ = false;
  }
  rememberItems();
}

void SceneRenderer::drawRange(std::size_t begin, std::size_t end) {
  for (std::size_t i = begin; i < end; ++i) {
    const engine::DrawItem& item = items_[i];
    switch (item.op) {
      case engine::DrawItem::Op::BeginClip:
        beginClip(item);
        break;
      case engine::DrawItem::Op::EndClip:
        endClip();
        break;
      case engine::DrawItem::Op::Draw:
        if (info_[i].hidden && (backEnd_ == 0 || info_[i].hiddenBy < backEnd_)) {
          ++stats_.hidden;
        } else if (!suppressed()) {
          drawItem(item);
        }
        break;
    }
  }
}

void SceneRenderer::drawKeptCalls() {
  if (!keepingCalls()) return;
  bands_->draw(sdl_, output_, kept_);
  kept_.clear();
  RecordedCall c;
  c.kind = clip_ ? RecordedCall::Kind::SetClip : RecordedCall::Kind::ClearClip;
  if (clip_) c.dst = *clip_;
  kept_.push_back(c);
}

void SceneRenderer::planLookAhead(engine::Node& root) {
  constexpr int kFramesBetweenWalks = 30;
  if (&root == lastRoot_ && !walkAgain_ && ++framesSinceWalk_ < kFramesBetweenWalks) return;
  lastRoot_ = &root;
  framesSinceWalk_ = 0;
  // Every node, shown or not, in tree order; the cache skips what it has.
  std::vector<engine::Node*> stack{&root};
  while (!stack.empty()) {
    engine::Node* n = stack.back();
    stack.pop_back();
    const engine::Sprite* sprite = nullptr;
    if (n->kind() == engine::NodeKind::Sprite) {
      sprite = static_cast<const engine::Sprite*>(n);
    } else if (n->kind() == engine::NodeKind::ProgressBar) {
      sprite = static_cast<const engine::ProgressBar*>(n)->getSprite();
    } else if (n->kind() == engine::NodeKind::EditBox) {
      const auto& box = static_cast<const engine::EditBox&>(*n);
      if (!box.getBackground().empty()) later_.push_back({box.getBackground()});
    }
    if (sprite != nullptr && sprite->hasImage()) later_.push_back({sprite->getFileName()});
    const auto& children = n->getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
  }
}

void SceneRenderer::drawItem(const engine::DrawItem& item) {
  if (item.node == nullptr || item.opacity <= 0.f) return;
  switch (item.node->kind()) {
    case engine::NodeKind::Sprite:
      drawSprite(static_cast<const engine::Sprite&>(*item.node), item);
      break;
    case engine::NodeKind::Label:
      drawLabel(static_cast<const engine::Label&>(*item.node), item);
      break;
    case engine::NodeKind::ColorLayer:
      drawColorBox(item.node->getContentSize(), toPixels(item.world),
                   {modOf(item.color, item.opacity), SDL_BLENDMODE_BLEND});
      break;
    case engine::NodeKind::ProgressBar:
      drawProgressBar(static_cast<const engine::ProgressBar&>(*item.node), item);
      break;
    case engine::NodeKind::Particles:
      drawParticles(static_cast<const engine::ParticleSystem&>(*item.node), item);
      break;
    case engine::NodeKind::EditBox: {
      // The field's background image stretched over its box; its text is its label child.
      const auto& box = static_cast<const engine::EditBox&>(*item.node);
      if (!box.getBackground().empty()) {
        drawImagePart(box.getBackground(), box.getContentSize(), engine::Rect(0, 0, 1, 1),
                      toPixels(item.world), {modOf(item.color, item.opacity), SDL_BLENDMODE_BLEND});
      }
      break;
    }
    default:
      // Plain nodes, layers and scenes have no content of their own.
      break;
  }
}

void SceneRenderer::drawSprite(const engine::Sprite& s, const engine::DrawItem& item) {
  if (!s.hasImage()) return;
  drawImagePart(s.getFileName(), s.getContentSize(), engine::Rect(0, 0, 1, 1), toPixels(item.world),
                {modOf(item.color, item.opacity), blendOf(s.getBlendMode())});
}

void SceneRenderer::drawImagePart(const std::string& name, engine::Size box, engine::Rect unit,
                                  const engine::AffineTransform& m, const Mods& mods) {
  if (box.width <= 0.f || box.height <= 0.f || unit.size.width <= 0.f ||
      unit.size.height <= 0.f) {
    return;
  }
  const engine::Rect part(unit.minX() * box.width, unit.minY() * box.height,
                          unit.size.width * box.width, unit.size.height * box.height);
  if (keepsAxes(m)) {
    // The whole image pre-scaled (and pre-mirrored) to its on-screen size; the part shown is
    // a 1:1 piece of it. Where the GPU scales, its own texture stretched onto the same pixels.
    const bool flipH = m.a < 0.f;
    const bool flipV = m.d > 0.f;
    const int pw = roundPx(std::fabs(m.a) * box.width);
    const int ph = roundPx(std::fabs(m.d) * box.height);
    if (pw <= 0 || ph <= 0) return;
    const float x0 = m.a * part.minX() + m.tx;
    const float x1 = m.a * part.maxX() + m.tx;
    const float y0 = m.d * part.minY() + m.ty;
    const float y1 = m.d * part.maxY() + m.ty;
    const int left = roundPx(std::min(x0, x1));
    const int top = roundPx(std::min(y0, y1));
    const bool outside = left >= outW_ || top >= outH_ || left + pw < 0 || top + ph < 0;
    if (plan_ != nullptr) {
      // Off the output now, often on its way in: decoded and scaled for later.
      (outside ? later_ : *plan_).push_back({name, pw, ph, flipH, flipV});
      return;
    }
    if (outside) return;
    TextureCache::Image* img = textures_.byName(name);
    if (img == nullptr) return;
    const bool gpu = textures_.scalesOnGpu();
    SDL_Texture* t = gpu ? textures_.original(*img) : textures_.at(*img, pw, ph, flipH, flipV);
    if (t == nullptr) return;
    // Texture columns run left to right on screen (after mirroring); rows top to bottom.
    const float u0 = flipH ? 1.f - unit.maxX() : unit.minX();
    const float u1 = flipH ? 1.f - unit.minX() : unit.maxX();
    const float v0 = flipV ? unit.minY() : 1.f - unit.maxY();
    const float v1 = flipV ? unit.maxY() : 1.f - unit.minY();
    // The part shown, in pixels of the image at its drawn size.
    SDL_Rect shown{roundPx(u0 * static_cast<float>(pw)), roundPx(v0 * static_cast<float>(ph)), 0, 0};
    shown.w = roundPx(u1 * static_cast<float>(pw)) - shown.x;
    shown.h = roundPx(v1 * static_cast<float>(ph)) - shown.y;
    if (shown.w <= 0 || shown.h <= 0) return;
    const SDL_Rect dst{left, top, shown.w, shown.h};
    if (!gpu) {
      copy(t, shown, dst, mods);
      return;
    }
    // The image's own texture, scaled and mirrored as it is drawn: the same part in its texels.
    const SDL_Rect src = texelsOf(unit, TextureCache::width(*img), TextureCache::height(*img));
    if (src.w <= 0 || src.h <= 0) return;
    const auto flip = static_cast<SDL_RendererFlip>((flipH ? SDL_FLIP_HORIZONTAL : 0) |
                                                    (flipV ? SDL_FLIP_VERTICAL : 0));
    copy(t, src, dst, mods, flip);
    return;
  }
  // Rotated or sheared: the image pre-scaled along its own axes (or, where the GPU scales, as
  // it is), mapped onto the quad.
  const float sx = std::hypot(m.a, m.b);
  const float sy = std::hypot(m.c, m.d);
  const int pw = std::max(1, roundPx(sx * box.width));
  const int ph = std::max(1, roundPx(sy * box.height));
  if (plan_ != nullptr) {
    plan_->push_back({name, pw, ph, false, false});
    return;
  }
  TextureCache::Image* img = textures_.byName(name);
  if (img == nullptr) return;
  const bool gpu = textures_.scalesOnGpu();
  SDL_Texture* t = gpu ? textures_.original(*img) : textures_.at(*img, pw, ph);
  if (t == nullptr) return;
  const int texW = gpu ? TextureCache::width(*img) : pw;
  const int texH = gpu ? TextureCache::height(*img) : ph;
  drawTexture(t, texW, texH, texelsOf(unit, texW, texH), part, m, mods);
}

void SceneRenderer::drawTexture(SDL_Texture* t, int texW, int texH, const SDL_Rect& src,
                                const engine::Rect& box, const engine::AffineTransform& m,
                                const Mods& mods) {
  if (src.w <= 0 || src.h <= 0) return;
  if (keepsAxes(m) && m.a > 0.f && m.d < 0.f) {
    const int left = roundPx(m.a * box.minX() + m.tx);
    const int right = roundPx(m.a * box.maxX() + m.tx);
    const int top = roundPx(m.d * box.maxY() + m.ty);
    const int bottom = roundPx(m.d * box.minY() + m.ty);
    if (right <= left || bottom <= top) return;
    if (left >= outW_ || top >= outH_ || right < 0 || bottom < 0) return;
    // Within a pixel of the texture's own size it is drawn 1:1 (a plain blit, no resampling).
    int w = right - left;
    int h = bottom - top;
    if (std::abs(w - src.w) <= 1) w = src.w;
    if (std::abs(h - src.h) <= 1) h = src.h;
    copy(t, src, SDL_Rect{left, top, w, h}, mods);
    return;
  }
  // Texture rows run from the box's top edge down.
  const engine::Vec2 tl = m.apply({box.minX(), box.maxY()});
  const engine::Vec2 tr = m.apply({box.maxX(), box.maxY()});
  const engine::Vec2 bl = m.apply({box.minX(), box.minY()});
  const engine::Vec2 br = m.apply({box.maxX(), box.minY()});
  if (std::max({tl.x, tr.x, bl.x, br.x}) < 0.f || std::max({tl.y, tr.y, bl.y, br.y}) < 0.f ||
      std::min({tl.x, tr.x, bl.x, br.x}) > static_cast<float>(outW_) ||
      std::min({tl.y, tr.y, bl.y, br.y}) > static_cast<float>(outH_)) {
    return;
  }
  // Turned but neither sheared nor mirrored: one rotated blit, much cheaper in software than
  // textured triangles.
  const engine::Vec2 across = tr - tl;
  const engine::Vec2 down = bl - tl;
  const float w = std::hypot(across.x, across.y);
  const float h = std::hypot(down.x, down.y);
  const float dot = across.x * down.x + across.y * down.y;
  const float cross = across.x * down.y - across.y * down.x;
  if (w > 0.f && h > 0.f && std::fabs(dot) < 1e-3f * w * h && cross > 0.f) {
    const engine::Vec2 centre = tl + (across + down) * 0.5f;
    const double degrees = std::atan2(across.y, across.x) * 180.0 / std::numbers::pi;
    copyTurned(t, src, SDL_FRect{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, degrees, mods);
    return;
  }
  // SDL's software triangles go wrong (nothing, or a solid quad) once a triangle spans much
  // more than a few hundred texels, so large images go as a grid of smaller quads.
  constexpr int kTileTexels = 256;
  const int cols = std::max(1, (src.w + kTileTexels - 1) / kTileTexels);
  const int rows = std::max(1, (src.h + kTileTexels - 1) / kTileTexels);
  const SDL_Color c = mods.color;
  std::vector<SDL_Vertex> quads;
  quads.reserve(static_cast<std::size_t>(cols * rows * 6));
  const auto vertex = [&](float fx, float fy) {
    // (fx, fy) runs over the box from its top-left corner, across and down.
    const engine::Vec2 p =
        m.apply({box.minX() + fx * box.size.width, box.maxY() - fy * box.size.height});
    const auto f = [](int i) { return static_cast<float>(i); };
    const float u = (f(src.x) + fx * f(src.w)) / f(texW);
    const float v = (f(src.y) + fy * f(src.h)) / f(texH);
    return SDL_Vertex{{p.x, p.y}, c, {u, v}};
  };
  for (int row = 0; row < rows; ++row) {
    const float y0 = static_cast<float>(row) / static_cast<float>(rows);
    const float y1 = static_cast<float>(row + 1) / static_cast<float>(rows);
    for (int col = 0; col < cols; ++col) {
      const float x0 = static_cast<float>(col) / static_cast<float>(cols);
      const float x1 = static_cast<float>(col + 1) / static_cast<float>(cols);
      const SDL_Vertex a = vertex(x0, y0), b = vertex(x1, y0), c0 = vertex(x0, y1),
                       d = vertex(x1, y1);
      quads.insert(quads.end(), {a, b, d, a, d, c0});
    }
  }
  geometry(t, quads.data(), static_cast<int>(quads.size()), mods);
}

void SceneRenderer::copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst,
                         const Mods& mods, SDL_RendererFlip flip) {
  RecordedCall c{.kind = RecordedCall::Kind::Copy, .texture = t, .src = src, .dst = dst,
                 .mod = mods.color, .blend = mods.blend, .flip = flip};
  issue(std::move(c));
}

void SceneRenderer::copyTurned(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst,
                               double degrees, const Mods& mods) {
  RecordedCall c{.kind = RecordedCall::Kind::CopyTurned, .texture = t, .src = src, .dstF = dst,
                 .degrees = degrees, .mod = mods.color, .blend = mods.blend};
  issue(std::move(c));
}

void SceneRenderer::issue(RecordedCall c) {
  if (probe_ != nullptr) {
    if (c.kind != RecordedCall::Kind::SetClip && c.kind != RecordedCall::Kind::ClearClip)
      probe_->push_back(std::move(c));
    return;
  }
  // A solid picture at full strength replaces what is under it whether blended or not, and
  // the plain copy is several times cheaper.
  if (useSolid_ && c.kind == RecordedCall::Kind::Copy && c.blend == SDL_BLENDMODE_BLEND &&
      c.mod.r == 255 && c.mod.g == 255 && c.mod.b == 255 && c.mod.a == 255 &&
      textures_.isSolid(c.texture)) {
    c.blend = SDL_BLENDMODE_NONE;
  }
  if (c.kind != RecordedCall::Kind::SetClip && c.kind != RecordedCall::Kind::ClearClip) {
    ++stats_.draws;
  }
  if (recorder_ != nullptr) recorder_->push_back(c);
  if (keepingCalls()) {
    kept_.push_back(std::move(c));
  } else if (c.kind != RecordedCall::Kind::CopyTurned || !drawTurnedIntoOutput(c)) {
    replayCall(sdl_, c);
  }
}

bool SceneRenderer::drawTurnedIntoOutput(const RecordedCall& c) {
  // A frame in one piece turns its copies as its bands would.
  if (!software_ || offscreen_ > 0 || !rendersInto(sdl_, output_)) return false;
  const std::optional<TexturePixels> px = texturePixels(c.texture);
  if (!px || !canDrawTurned(*output_, *px)) return false;
  SDL_Rect viewport{0, 0, 0, 0};
  SDL_RenderGetViewport(sdl_, &viewport);
  SDL_Rect clip = viewport;
  if (clip_) {
    const SDL_Rect within{clip_->x + viewport.x, clip_->y + viewport.y, clip_->w, clip_->h};
    if (SDL_IntersectRect(&within, &viewport, &clip) == SDL_FALSE) return true;
  }
  const SDL_Rect whole{0, 0, output_->w, output_->h};
  if (SDL_IntersectRect(&clip, &whole, &clip) == SDL_FALSE) return true;
  SDL_RenderFlush(sdl_);
  drawTurnedCopy(*output_, clip, {viewport.x, viewport.y}, *px, c);
  return true;
}

void SceneRenderer::geometry(SDL_Texture* t, const SDL_Vertex* v, int count, const Mods& mods) {
  RecordedCall c;
  c.kind = RecordedCall::Kind::Geometry;
  c.texture = t;
  c.blend = mods.blend;
  c.vertices.assign(v, v + count);
  issue(std::move(c));
}

void SceneRenderer::fillRect(const SDL_Rect& r, SDL_Color c) {
  RecordedCall call;
  call.kind = RecordedCall::Kind::Fill;
  call.dst = r;
  call.mod = c;
  issue(std::move(call));
}

void SceneRenderer::drawText(const TextKey& key, int x, int y, SDL_Color tint) {
  const TextImage img = texts_.get(key);
  if (img.texture == nullptr) return;
  copy(img.texture, SDL_Rect{0, 0, img.w, img.h}, SDL_Rect{x, y, img.w, img.h},
       {tint, SDL_BLENDMODE_BLEND});
}

void SceneRenderer::drawColorBox(engine::Size box, const engine::AffineTransform& m,
                                 const Mods& mods) {
  if (box.width <= 0.f || box.height <= 0.f || mods.color.a == 0) return;
  if (keepsAxes(m)) {
    const float x0 = m.tx;
    const float x1 = m.a * box.width + m.tx;
    const float y0 = m.ty;
    const float y1 = m.d * box.height + m.ty;
    const int left = roundPx(std::min(x0, x1));
    const int right = roundPx(std::max(x0, x1));
    const int top = roundPx(std::min(y0, y1));
    const int bottom = roundPx(std::max(y0, y1));
    if (right <= left || bottom <= top) return;
    fillRect(SDL_Rect{left, top, right - left, bottom - top}, mods.color);
    return;
  }
  const engine::Vec2 tl = m.apply({0, box.height});
  const engine::Vec2 tr = m.apply({box.width, box.height});
  const engine::Vec2 bl = m.apply({0, 0});
  const engine::Vec2 br = m.apply({box.width, 0});
  const SDL_Color c = mods.color;
  const SDL_Vertex v[6] = {
      {{tl.x, tl.y}, c, {0, 0}}, {{tr.x, tr.y}, c, {0, 0}}, {{br.x, br.y}, c, {0, 0}},
      {{tl.x, tl.y}, c, {0, 0}}, {{br.x, br.y}, c, {0, 0}}, {{bl.x, bl.y}, c, {0, 0}},
  };
  geometry(nullptr, v, 6, mods);
}

void SceneRenderer::drawLabel(const engine::Label& l, const engine::DrawItem& item) {
  if (l.getString().empty() || l.getFontPath().empty()) return;
  const engine::AffineTransform m = toPixels(item.world);
  const float sx = std::hypot(m.a, m.b);
  const float sy = std::hypot(m.c, m.d);
  TextKey key;
  key.text = l.getString();
  key.fontPath = l.getFontPath();
  key.sizePx = roundPx(l.getFontSize() * sy);
  if (key.sizePx <= 0 || sx <= 0.f) return;
  const engine::Color4B tc = l.getTextColor();
  key.color = (std::uint32_t{tc.a} << 24) | (std::uint32_t{tc.r} << 16) |
              (std::uint32_t{tc.g} << 8) | tc.b;
  if (l.getOutlineWidth() > 0) {
    key.outlinePx = std::max(1, roundPx(static_cast<float>(l.getOutlineWidth()) * sy));
    const engine::Color4B oc = l.getOutlineColor();
    key.outlineColor = (std::uint32_t{oc.a} << 24) | (std::uint32_t{oc.r} << 16) |
                       (std::uint32_t{oc.g} << 8) | oc.b;
  }
  key.bold = l.isBold();
  key.wrapPx = l.getDimensions().width > 0.f ? roundPx(l.getDimensions().width * sx) : 0;
  key.align = l.getAlignment() == engine::TextAlign::Left    ? 0
              : l.getAlignment() == engine::TextAlign::Right ? 2
                                                             : 1;
  const TextImage img = texts_.get(key);
  if (img.texture == nullptr) return;
  // The rendered text sits in the label's box: aligned across, centred up and down.
  const engine::Size box = l.getContentSize();
  const float tw = static_cast<float>(img.w) / sx;
  const float th = static_cast<float>(img.h) / sy;
  const float x = key.align == 0 ? 0.f : key.align == 2 ? box.width - tw : (box.width - tw) * 0.5f;
  const float y = (box.height - th) * 0.5f;
  drawTexture(img.texture, img.w, img.h, SDL_Rect{0, 0, img.w, img.h}, engine::Rect(x, y, tw, th),
              m, {modOf(item.color, item.opacity), SDL_BLENDMODE_BLEND});
}

void SceneRenderer::drawProgressBar(const engine::ProgressBar& p, const engine::DrawItem& item) {
  const engine::Sprite* s = p.getSprite();
  if (s == nullptr || !s->hasImage()) return;
  engine::Size box = p.getContentSize();
  if (box.width <= 0.f || box.height <= 0.f) box = s->getContentSize();
  engine::Color3B tint = item.color;
  const engine::Color3B sc = s->getColor();
  tint = {static_cast<std::uint8_t>(tint.r * sc.r / 255), static_cast<std::uint8_t>(tint.g * sc.g / 255),
          static_cast<std::uint8_t>(tint.b * sc.b / 255)};
  const float opacity = item.opacity * static_cast<float>(s->getOpacity()) / 255.f;
  drawImagePart(s->getFileName(), box, p.shownUnitRect(), toPixels(item.world),
                {modOf(tint, opacity), blendOf(s->getBlendMode())});
}

void SceneRenderer::drawParticles(const engine::ParticleSystem& p, const engine::DrawItem& item) {
  if (p.particles().empty()) return;
  const engine::ParticleConfig& cfg = p.config();
  const std::string& key = cfg.textureKey.empty() ? cfg.textureFileName : cfg.textureKey;
  TextureCache::Image* img = textures_.byKey(key, cfg.texturePng, cfg.textureKey);
  if (img == nullptr) return;
  // Additive when the destination factor is GL_ONE (1), whatever the source factor.
  const SDL_BlendMode blend = cfg.blendDestination == 1 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
  const engine::AffineTransform m = toPixels(item.world);
  const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
  const bool axes = keepsAxes(m);
  // Where the GPU scales, the whole system is one draw of the one texture: every particle a
  // quad of it at its own size, its tint in its corners.
  SDL_Texture* shared = nullptr;
  std::vector<SDL_Vertex> quads;
  if (textures_.scalesOnGpu()) {
    shared = textures_.original(*img);
    if (shared == nullptr) return;
    quads.reserve(p.particles().size() * 6);
  }
  for (const engine::Particle& q : p.particles()) {
    const int sizePx = roundPx(q.size * scale);
    if (sizePx <= 0 || q.color.a <= 0.f) continue;
    const engine::Vec2 c = m.apply(p.particlePosition(q));
    const Mods mods{SDL_Color{to8(q.color.r * static_cast<float>(item.color.r)),
                              to8(q.color.g * static_cast<float>(item.color.g)),
                              to8(q.color.b * static_cast<float>(item.color.b)),
                              to8(q.color.a * item.opacity * 255.f)},
                    blend};
    const float half = static_cast<float>(sizePx) * 0.5f;
    const bool upright = axes && std::fabs(std::remainder(q.rotation, 360.f)) < 0.5f;
    if (shared != nullptr) {
      addParticleQuad(quads, c, sizePx, upright ? 0.f : q.rotation, mods.color);
      continue;
    }
    SDL_Texture* t = textures_.at(*img, sizePx, sizePx);
    if (t == nullptr) continue;
    const SDL_Rect whole{0, 0, sizePx, sizePx};
    if (upright) {
      copy(t, whole, SDL_Rect{roundPx(c.x - half), roundPx(c.y - half), sizePx, sizePx}, mods);
      continue;
    }
    // A turned particle: its quad turned about its centre (clockwise positive on screen).
    const float rad = q.rotation * 3.14159265f / 180.f;
    const float cs = std::cos(rad) * half;
    const float sn = std::sin(rad) * half;
    const engine::AffineTransform quad{cs * 2.f / static_cast<float>(sizePx),
                                       sn * 2.f / static_cast<float>(sizePx),
                                       sn * 2.f / static_cast<float>(sizePx),
                                       -cs * 2.f / static_cast<float>(sizePx), c.x - cs - sn,
                                       c.y - sn + cs};
    drawTexture(t, whole.w, whole.h, whole,
                engine::Rect(0, 0, static_cast<float>(sizePx), static_cast<float>(sizePx)), quad,
                mods);
  }
  if (!quads.empty()) {
    geometry(shared, quads.data(), static_cast<int>(quads.size()), {{255, 255, 255, 255}, blend});
  }
}

void SceneRenderer::addParticleQuad(std::vector<SDL_Vertex>& quads, engine::Vec2 c, int sizePx,
                                    float degrees, SDL_Color tint) {
  const float half = static_cast<float>(sizePx) * 0.5f;
  SDL_FPoint tl, tr, br, bl;
  if (degrees == 0.f) {
    // On whole pixels, as the software renderer places an upright particle.
    const auto left = static_cast<float>(roundPx(c.x - half));
    const auto top = static_cast<float>(roundPx(c.y - half));
    const auto side = static_cast<float>(sizePx);
    tl = {left, top};
    tr = {left + side, top};
    br = {left + side, top + side};
    bl = {left, top + side};
  } else {
    // Turned about its centre, clockwise on screen.
    const float rad = degrees * std::numbers::pi_v<float> / 180.f;
    const float cs = std::cos(rad) * half;
    const float sn = std::sin(rad) * half;
    tl = {c.x - cs + sn, c.y - sn - cs};
    tr = {c.x + cs + sn, c.y + sn - cs};
    br = {c.x + cs - sn, c.y + sn + cs};
    bl = {c.x - cs - sn, c.y - sn + cs};
  }
  const SDL_Vertex a{tl, tint, {0.f, 0.f}}, b{tr, tint, {1.f, 0.f}}, d{br, tint, {1.f, 1.f}},
      e{bl, tint, {0.f, 1.f}};
  quads.insert(quads.end(), {a, b, d, a, d, e});
}

}  // namespace rendering
