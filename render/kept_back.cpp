// Less to fill each frame. Before a frame is drawn every item is surveyed: its bytes (what it
// looks like, render/draw_signature.h) against the last frame's, whether an action moves it,
// and which pixels it touches and which it paints solid. Then
// - an item that a solid picture in front covers whole is not drawn, and nothing before the
//   last solid full-screen picture is;
// - the run of items from that picture on that the last frame drew the same (the backdrop and
//   whatever stands still on it: the dressed girl, panels) is drawn once more onto the output,
//   taken from there into a picture of the output's size, and copied whole while it stays so.
//   The run starts with a solid picture covering everything, so the output then holds the
//   run's picture alone, and the copy gives the very pixels drawing the run would.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "render/draw_signature.h"
#include "render/scene_renderer.h"
#include "engine/action.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/node.h"
#include "engine/particle_system.h"
#include "engine/services.h"

namespace rendering {
namespace {

bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect unite(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out{};
  SDL_UnionRect(&*a, &b, &out);
  return out;
}

// The pixels one call may touch, a pixel wider on each side for rounding.
SDL_Rect touched(const RecordedCall& c) {
  SDL_Rect r = c.dst;
  switch (c.kind) {
    case RecordedCall::Kind::CopyTurned: {
      const float half = std::hypot(c.dstF.w, c.dstF.h) * 0.5f;
      const float cx = c.dstF.x + c.dstF.w * 0.5f;
      const float cy = c.dstF.y + c.dstF.h * 0.5f;
      r = {static_cast<int>(std::floor(cx - half)), static_cast<int>(std::floor(cy - half)),
           static_cast<int>(std::ceil(2.f * half)) + 1, static_cast<int>(std::ceil(2.f * half)) + 1};
      break;
    }
    case RecordedCall::Kind::Geometry: {
      if (c.vertices.empty()) return {0, 0, 0, 0};
      float x0 = c.vertices[0].position.x, x1 = x0;
      float y0 = c.vertices[0].position.y, y1 = y0;
      for (const SDL_Vertex& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
      }
      r = {static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)),
           static_cast<int>(std::ceil(x1 - std::floor(x0))) + 1,
           static_cast<int>(std::ceil(y1 - std::floor(y0))) + 1};
      break;
    }
    default:
      break;
  }
  return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

}  // namespace

void SceneRenderer::setKeepBack(bool on) {
  keepBack_ = on;
  if (!on) dropKeptBack();
}

void SceneRenderer::dropKeptBack() {
  if (back_.texture != nullptr) SDL_DestroyTexture(back_.texture);
  back_ = {};
}

std::optional<SDL_Rect> SceneRenderer::touchedBy(const engine::DrawItem& item,
                                                std::optional<SDL_Rect>* covers) {
  probed_.clear();
  probe_ = &probed_;
  drawItem(item);
  probe_ = nullptr;
  std::optional<SDL_Rect> bounds;
  for (const RecordedCall& c : probed_) bounds = unite(bounds, touched(c));
  if (probed_.size() == 1) {
    const RecordedCall& c = probed_.front();
    const bool full = c.mod.a == 255 && c.blend == SDL_BLENDMODE_BLEND;
    const bool solid = (c.kind == RecordedCall::Kind::Fill && full) ||
                       (c.kind == RecordedCall::Kind::Copy && full && textures_.isSolid(c.texture));
    const SDL_Rect out{0, 0, outW_, outH_};
    SDL_Rect painted{};
    if (solid && SDL_IntersectRect(&c.dst, &out, &painted) == SDL_TRUE) *covers = painted;
  }
  return bounds;
}

void SceneRenderer::surveyItems() {
  info_.assign(items_.size(), {});
  sig_.clear();
  moving_.clear();
  engine::Director::getInstance().getActionManager().collectMovingTargets(moving_);
  std::sort(moving_.begin(), moving_.end());
  const auto moved = [&](const engine::Node* n) {
    for (; n != nullptr; n = n->getParent()) {
      if (std::binary_search(moving_.begin(), moving_.end(), n)) return true;
    }
    return false;
  };
  std::vector<std::optional<SDL_Rect>> bounds(items_.size());
  const OutputShape output{outW_, outH_, kx_, ky_, engine::services().assets().imageReleaseRequests()};
  const bool reuse = output == lastOutput_;
  int depth = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const engine::DrawItem& item = items_[i];
    ItemInfo& in = info_[i];
    if (item.op == engine::DrawItem::Op::EndClip) depth = std::max(0, depth - 1);
    in.clipDepth = depth;
    if (item.op == engine::DrawItem::Op::BeginClip) ++depth;
    // Without a kept back an item's bytes and movement serve only to know whether what it
    // touches and covers is last frame's: for the items whose cover counts. A screen's long
    // lists sit in clips and are not surveyed so.
    const bool covering = useSolid_ && item.op == engine::DrawItem::Op::Draw && in.clipDepth == 0 &&
                          item.opacity > 0.f;
    in.sigAt = sig_.size();
    if (keepBack_ || covering) appendSignature(item, sig_);
    in.sigLength = sig_.size() - in.sigAt;
    if (i < lastRanges_.size() && in.sigLength > 0) {
      const auto [at, length] = lastRanges_[i];
      in.same = length == in.sigLength &&
                std::memcmp(lastSig_.data() + at, sig_.data() + in.sigAt, length) == 0;
    }
    const engine::Node* node = item.node;
    if (node == nullptr || !(keepBack_ || covering)) continue;
    in.live = moved(node);
    if (node->kind() == engine::NodeKind::Particles) {
      in.live = in.live || !static_cast<const engine::ParticleSystem*>(node)->particles().empty();
      continue;
    }
    if (node->kind() == engine::NodeKind::Clipping && item.op == engine::DrawItem::Op::BeginClip) {
      if (const engine::Node* stencil = static_cast<const engine::ClippingNode*>(node)->getStencil())
        in.live = in.live || moved(stencil);
    }
    if (!covering) continue;
    // Drawn as last frame drew it onto the same output: it touches and covers what it did.
    if (in.same && reuse && i < lastTouched_.size()) {
      bounds[i] = lastTouched_[i].first;
      in.covers = lastTouched_[i].second;
    } else {
      bounds[i] = touchedBy(item, &in.covers);
    }
  }
  lastTouched_.resize(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) lastTouched_[i] = {bounds[i], info_[i].covers};
  lastOutput_ = output;

  // Back to front: an item is hidden when a solid picture drawn after it covers all it touches.
  const SDL_Rect out{0, 0, outW_, outH_};
  std::vector<std::pair<std::size_t, SDL_Rect>> covers;
  firstShown_ = 0;
  backCover_ = false;
  for (std::size_t i = items_.size(); i-- > 0;) {
    ItemInfo& in = info_[i];
    if (bounds[i]) {
      for (const auto& [by, rect] : covers) {
        if (contains(rect, *bounds[i])) {
          in.hidden = true;
          in.hiddenBy = std::min(in.hiddenBy, by);
        }
      }
    }
    if (in.covers && !in.hidden) {
      if (!backCover_ && contains(*in.covers, out)) {
        firstShown_ = i;
        backCover_ = true;
      }
      covers.emplace_back(i, *in.covers);
    }
  }
  for (std::size_t i = 0; i < firstShown_; ++i) {
    if (items_[i].op == engine::DrawItem::Op::Draw) ++stats_.hidden;
  }
}

void SceneRenderer::rememberItems() {
  lastSig_.swap(sig_);
  lastRanges_.resize(info_.size());
  for (std::size_t i = 0; i < info_.size(); ++i) lastRanges_[i] = {info_[i].sigAt, info_[i].sigLength};
}

bool SceneRenderer::backHolds(std::size_t start) const {
  if (!back_.valid || back_.w != outW_ || back_.h != outH_ || back_.kx != kx_ || back_.ky != ky_ ||
      back_.releases != engine::services().assets().imageReleaseRequests() ||
      start + back_.count > items_.size() || back_.count == 0) {
    return false;
  }
  for (std::size_t i = start; i < start + back_.count; ++i) {
    if (info_[i].live) return false;
  }
  const ItemInfo& last = info_[start + back_.count - 1];
  const std::size_t from = info_[start].sigAt;
  const std::size_t length = last.sigAt + last.sigLength - from;
  return length == back_.signature.size() &&
         std::memcmp(sig_.data() + from, back_.signature.data(), length) == 0;
}

std::size_t SceneRenderer::drawKeptBack(std::size_t start) {
  if (!keepBack_ || !backCover_ || start >= items_.size()) {
    lastRun_ = 0;
    return start;
  }
  // The longest run from the cover that the last frame drew the same and nothing moves, ending
  // outside every clip.
  std::size_t run = 0;
  int draws = 0, drawsInRun = 0;
  for (std::size_t j = start; j < items_.size(); ++j) {
    const ItemInfo& in = info_[j];
    if (!in.same || in.live) break;
    if (items_[j].op == engine::DrawItem::Op::Draw) ++draws;
    const bool closed = items_[j].op == engine::DrawItem::Op::BeginClip ? false : in.clipDepth == 0;
    if (closed) {
      run = j - start + 1;
      drawsInRun = draws;
    }
  }
  // A run that shrank this frame (something in it just changed) is drawn as it comes and
  // kept from the next frame on, when it has shown whether it stays short; one that grew is
  // kept again once it has stood at its new length for a frame.
  const bool shrank = run < lastRun_;
  const bool grown = run > back_.count && run == lastRun_;
  lastRun_ = run;
  const bool holds = backHolds(start);
  if (!holds) back_.valid = false;
  if (!holds || grown) {
    // Worth a picture of its own only when it saves drawing something beyond the cover.
    if (drawsInRun < 2 || shrank) return start;
    if (back_.texture == nullptr || back_.w != outW_ || back_.h != outH_) {
      dropKeptBack();
      // Streaming: filled from the output, and read by the frame's bands as an image is.
      back_.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                        outW_, outH_);
      if (back_.texture == nullptr) return start;
      SDL_SetTextureBlendMode(back_.texture, SDL_BLENDMODE_NONE);
      back_.w = outW_;
      back_.h = outH_;
      back_.bytes.set(static_cast<std::size_t>(outW_) * static_cast<std::size_t>(outH_) * 4u);
    }
    // Drawn onto the output as any frame draws it, then taken from there: the run starts with a
    // solid picture over everything, so the output then holds the run's picture and nothing else.
    backEnd_ = start + run;
    drawRange(start, start + run);
    backEnd_ = 0;
    drawKeptCalls();
    SDL_RenderFlush(sdl_);
    void* pixels = nullptr;
    int pitch = 0;
    // SDL reads the output by its own rows, not the viewport's: where the world shows below
    // the window's band, its picture is the viewport's rows.
    SDL_Rect area{0, 0, 0, 0};
    SDL_RenderGetViewport(sdl_, &area);
    if (SDL_LockTexture(back_.texture, nullptr, &pixels, &pitch) != 0) {
      back_.valid = false;
      return start + run;
    }
    const bool read = SDL_RenderReadPixels(sdl_, &area, SDL_PIXELFORMAT_ARGB8888, pixels, pitch) == 0;
    SDL_UnlockTexture(back_.texture);
    if (!read) {
      back_.valid = false;
      return start + run;
    }
    const ItemInfo& last = info_[start + run - 1];
    back_.signature.assign(sig_, info_[start].sigAt, last.sigAt + last.sigLength - info_[start].sigAt);
    back_.count = run;
    back_.kx = kx_;
    back_.ky = ky_;
    back_.releases = engine::services().assets().imageReleaseRequests();
    back_.valid = true;
    stats_.backDrawn = true;
    return start + run;
  }
  for (std::size_t j = start; j < start + back_.count; ++j) {
    if (items_[j].op == engine::DrawItem::Op::Draw) ++stats_.kept;
  }
  issue({.kind = RecordedCall::Kind::Copy, .texture = back_.texture,
         .src = {0, 0, back_.w, back_.h}, .dst = {0, 0, back_.w, back_.h},
         .blend = SDL_BLENDMODE_NONE});
  return start + back_.count;
}

}  // namespace rendering
