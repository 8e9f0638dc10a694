// Clipping for the scene renderer. A scroll view, and a plain clipping node whose stencil is a
// box, clip to a rectangle. Any other stencil (an image's shape, or everything outside it)
// draws its content into an offscreen layer, renders the stencil's alpha into a mask, keeps
// the layer's pixels where the mask says and composes the result back: in memory on the
// software renderer, on the GPU on an accelerated one.
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/scene_renderer.h"
#include "render/sdl_rect.h"
#include "engine/clipping_node.h"
#include "engine/draw_list.h"
#include "engine/node.h"
#include "engine/scroll_view.h"
#include "engine/sprite.h"

namespace rendering {
namespace {

SDL_Rect boundsOf(const engine::AffineTransform& m, const engine::Rect& r) {
  const engine::Vec2 p[4] = {m.apply({r.minX(), r.minY()}), m.apply({r.maxX(), r.minY()}),
                             m.apply({r.minX(), r.maxY()}), m.apply({r.maxX(), r.maxY()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const engine::Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  const int left = static_cast<int>(std::lround(x0));
  const int top = static_cast<int>(std::lround(y0));
  return {left, top, static_cast<int>(std::lround(x1)) - left,
          static_cast<int>(std::lround(y1)) - top};
}

bool axisAligned(const engine::AffineTransform& m) {
  return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f;
}

}  // namespace

bool SceneRenderer::suppressed() const {
  return !clips_.empty() && clips_.back().suppress;
}

void SceneRenderer::setClip(std::optional<SDL_Rect> clip) {
  clip_ = clip;
  applyClip();
}

void SceneRenderer::applyClip() {
  RecordedCall c;
  c.kind = clip_ ? RecordedCall::Kind::SetClip : RecordedCall::Kind::ClearClip;
  if (clip_) c.dst = *clip_;
  issue(std::move(c));
}

SDL_Texture* SceneRenderer::poolTexture(std::vector<SDL_Texture*>& pool, std::size_t index,
                                        int access) {
  if (poolW_ != outW_ || poolH_ != outH_) {
    for (auto* p : {&layerPool_, &maskPool_, &uploadPool_}) {
      for (SDL_Texture* t : *p) {
        if (t != nullptr) SDL_DestroyTexture(t);
      }
      p->clear();
    }
    poolBytes_.set(0);
    poolW_ = outW_;
    poolH_ = outH_;
  }
  if (pool.size() <= index) pool.resize(index + 1, nullptr);
  if (pool[index] == nullptr) {
    pool[index] = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, access, outW_, outH_);
    if (pool[index] != nullptr) {
      SDL_SetTextureBlendMode(pool[index], SDL_BLENDMODE_BLEND);
      poolBytes_.add(static_cast<std::size_t>(outW_) * static_cast<std::size_t>(outH_) * 4u);
    }
  }
  return pool[index];
}

void SceneRenderer::beginClip(const engine::DrawItem& item) {
  ClipState st;
  st.savedClip = clip_;
  st.node = item.node;
  st.world = item.world;
  st.suppress = suppressed();
  const SDL_Rect current = clip_ ? *clip_ : SDL_Rect{0, 0, outW_, outH_};
  const engine::AffineTransform m = toPixels(item.world);

  if (item.node != nullptr && item.node->kind() == engine::NodeKind::ScrollView) {
    const engine::Size view = static_cast<const engine::ScrollView&>(*item.node).getViewSize();
    const SDL_Rect r = overlapOf(current, boundsOf(m, engine::Rect(0, 0, view.width, view.height)));
    if (r.w <= 0 || r.h <= 0) st.suppress = true;
    clips_.push_back(st);
    if (!st.suppress) setClip(r);
    return;
  }

  const auto* clip = item.node != nullptr && item.node->kind() == engine::NodeKind::Clipping
                         ? static_cast<const engine::ClippingNode*>(item.node)
                         : nullptr;
  engine::Node* stencil = clip != nullptr ? clip->getStencil() : nullptr;
  if (stencil == nullptr) {
    // Nothing to clip by: the content shows as it is.
    clips_.push_back(st);
    return;
  }
  const bool boxStencil = clip->getAlphaThreshold() >= 1.f;
  const engine::AffineTransform stencilM = m * stencil->nodeToParentTransform();
  const bool stencilAxes = axisAligned(stencilM) && stencil->getChildren().empty();
  const engine::Size ss = stencil->getContentSize();
  const SDL_Rect stencilBox = boundsOf(stencilM, engine::Rect(0, 0, ss.width, ss.height));

  if (!clip->isInverted() && boxStencil && stencilAxes) {
    const SDL_Rect r = overlapOf(current, stencilBox);
    if (r.w <= 0 || r.h <= 0) st.suppress = true;
    clips_.push_back(st);
    if (!st.suppress) setClip(r);
    return;
  }

  // The layer only needs the part of the output that can show: inside the stencil's box for
  // a plain clip, the whole clip area for an inverted one.
  SDL_Rect region = current;
  if (!clip->isInverted() && stencil->getChildren().empty()) {
    region = overlapOf(current, stencilBox);
  }
  if (region.w <= 0 || region.h <= 0 || st.suppress) {
    st.suppress = true;
    clips_.push_back(st);
    return;
  }
  const std::size_t depth = static_cast<std::size_t>(
      std::count_if(clips_.begin(), clips_.end(), [](const ClipState& c) { return c.layer; }));
  SDL_Texture* layer = poolTexture(layerPool_, depth, SDL_TEXTUREACCESS_TARGET);
  if (layer == nullptr) {
    clips_.push_back(st);
    return;
  }
  st.layer = true;
  st.region = region;
  st.previousTarget = SDL_GetRenderTarget(sdl_);
  clips_.push_back(st);
  SDL_SetRenderTarget(sdl_, layer);
  ++offscreen_;
  clip_ = region;
  applyClip();
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderFillRect(sdl_, &region);
  ++stats_.layers;
}

void SceneRenderer::endClip() {
  if (clips_.empty()) return;
  ClipState st = clips_.back();
  clips_.pop_back();
  if (!st.layer) {
    setClip(st.savedClip);
    return;
  }
  const auto& clip = static_cast<const engine::ClippingNode&>(*st.node);
  engine::Node* stencil = clip.getStencil();
  const SDL_Rect region = st.region;
  if (!software_) {
    composeOnGpu(st);
    return;
  }
  const std::size_t n = static_cast<std::size_t>(region.w) * static_cast<std::size_t>(region.h);
  // Kept from clip to clip and frame to frame: read over whole, never cleared.
  if (layerPixels_.size() < n) {
    layerPixels_.resize(n);
    maskPixels_.resize(n);
    readBackBytes_.set(2 * n * sizeof(std::uint32_t));
  }
  std::uint32_t* content = layerPixels_.data();
  std::uint32_t* mask = maskPixels_.data();
  SDL_RenderReadPixels(sdl_, &region, SDL_PIXELFORMAT_ARGB8888, content, region.w * 4);

  // The stencil's alpha, drawn as white into a cleared mask layer.
  const std::size_t depth = static_cast<std::size_t>(
      std::count_if(clips_.begin(), clips_.end(), [](const ClipState& c) { return c.layer; }));
  SDL_Texture* maskTex = poolTexture(maskPool_, depth, SDL_TEXTUREACCESS_TARGET);
  const bool boxStencil = clip.getAlphaThreshold() >= 1.f;
  if (maskTex != nullptr) {
    SDL_SetRenderTarget(sdl_, maskTex);
    clip_ = region;
    applyClip();
    drawStencil(st, *stencil, boxStencil);
    SDL_RenderReadPixels(sdl_, &region, SDL_PIXELFORMAT_ARGB8888, mask, region.w * 4);
  } else {
    std::fill(mask, mask + n, 0u);
  }

  // Keep what the stencil lets through; the layer holds colours premultiplied by its alpha
  // (that is what blending onto a clear layer gives), so they are divided back out.
  const float threshold = boxStencil ? 0.f : std::max(0.f, clip.getAlphaThreshold());
  const auto limit = static_cast<std::uint32_t>(threshold * 255.f);
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t ma = mask[i] >> 24;
    bool keep = ma > limit;
    if (clip.isInverted()) keep = !keep;
    const std::uint32_t p = content[i];
    const std::uint32_t a = p >> 24;
    if (!keep || a == 0) {
      content[i] = 0;
      continue;
    }
    if (a == 255) continue;
    const auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    content[i] = (a << 24) | (un((p >> 16) & 0xFFu) << 16) | (un((p >> 8) & 0xFFu) << 8) |
                 un(p & 0xFFu);
  }

  SDL_Texture* upload = poolTexture(uploadPool_, depth, SDL_TEXTUREACCESS_STREAMING);
  SDL_SetRenderTarget(sdl_, st.previousTarget);
  --offscreen_;
  clip_ = st.savedClip;
  applyClip();
  if (upload != nullptr) {
    // A layer composed earlier from the same upload texture is drawn before it is refilled.
    drawKeptCalls();
    SDL_UpdateTexture(upload, &region, content, region.w * 4);
    issue(RecordedCall{.kind = RecordedCall::Kind::Copy, .texture = upload, .src = region,
                       .dst = region});
  }
}

void SceneRenderer::drawStencil(const ClipState& st, engine::Node& stencil, bool boxStencil) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderFillRect(sdl_, &st.region);
  std::vector<engine::DrawItem> stencilItems;
  engine::collectDrawList(stencil, stencilItems);
  for (engine::DrawItem& si : stencilItems) {
    if (si.op != engine::DrawItem::Op::Draw || si.node == nullptr) continue;
    // The stencil is placed in the clipping node's space; its own tint and opacity do not
    // change its shape.
    si.world = st.world * si.world;
    si.color = engine::colors::kWhite;
    si.opacity = 1.f;
    // What a stencil node covers: an image by its alpha (its whole quad at threshold 1), a
    // colour layer its box; plain nodes cover nothing.
    const engine::NodeKind k = si.node->kind();
    if (k == engine::NodeKind::ColorLayer || (boxStencil && k == engine::NodeKind::Sprite)) {
      fillBoxForMask(si.node->getContentSize(), toPixels(si.world));
    } else if (k == engine::NodeKind::Sprite) {
      drawItem(si);
    }
  }
}

void SceneRenderer::composeOnGpu(const ClipState& st) {
  // Reading the layer back would stall the GPU and send the whole area through memory twice a
  // frame: the GPU masks and composes it itself. The mask's alpha scales what it lets through
  // (a hard-edged stencil keeps exactly what the software renderer keeps; a soft edge fades).
  const auto& clip = static_cast<const engine::ClippingNode&>(*st.node);
  const SDL_Rect region = st.region;
  const std::size_t depth = static_cast<std::size_t>(
      std::count_if(clips_.begin(), clips_.end(), [](const ClipState& c) { return c.layer; }));
  SDL_Texture* layer = poolTexture(layerPool_, depth, SDL_TEXTUREACCESS_TARGET);
  SDL_Texture* maskTex = poolTexture(maskPool_, depth, SDL_TEXTUREACCESS_TARGET);
  const auto multiply = [](SDL_BlendFactor byMask) {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, byMask, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ZERO, byMask, SDL_BLENDOPERATION_ADD);
  };
  if (maskTex != nullptr && clip.getStencil() != nullptr) {
    SDL_SetRenderTarget(sdl_, maskTex);
    clip_ = region;
    applyClip();
    drawStencil(st, *clip.getStencil(), clip.getAlphaThreshold() >= 1.f);
    SDL_SetRenderTarget(sdl_, layer);
    const SDL_BlendMode keep = multiply(clip.isInverted() ? SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA
                                                          : SDL_BLENDFACTOR_SRC_ALPHA);
    issue(RecordedCall{.kind = RecordedCall::Kind::Copy, .texture = maskTex, .src = region,
                       .dst = region, .blend = keep});
  }
  SDL_SetRenderTarget(sdl_, st.previousTarget);
  --offscreen_;
  clip_ = st.savedClip;
  applyClip();
  // The layer holds its colours multiplied by their alpha, as blending onto a clear layer
  // leaves them.
  const SDL_BlendMode over = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  issue(RecordedCall{.kind = RecordedCall::Kind::Copy, .texture = layer, .src = region,
                     .dst = region, .blend = over});
}

void SceneRenderer::fillBoxForMask(engine::Size box, const engine::AffineTransform& m) {
  drawColorBox(box, m, {SDL_Color{255, 255, 255, 255}, SDL_BLENDMODE_BLEND});
}

}  // namespace rendering
