#include "render/frame_bands.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/cpu_cores.h"
#include "render/sdl_rect.h"
#include "render/turned_copy.h"

namespace rendering {
namespace {

// Without threads of our own (the web build) everything is drawn on the caller's.
constexpr bool kThreads = engine::kThreadsAvailable;

// Bands for each thread: more than one, so a thread that the system holds back leaves its
// second band to the others.
constexpr unsigned kBandsPerThread = 2;
// Below this many pixels a banded run costs more in handing out than it gains.
constexpr std::int64_t kMinBandedPixels = 40'000;
// A texture's surface kept for a band this many draws after its last use.
constexpr std::uint64_t kViewDraws = 120;

using Kind = RecordedCall::Kind;

bool sameClip(const std::optional<SDL_Rect>& a, const std::optional<SDL_Rect>& b) {
  if (!a || !b) return !a && !b;
  return a->x == b->x && a->y == b->y && a->w == b->w && a->h == b->h;
}

void setRendererClip(SDL_Renderer* r, const std::optional<SDL_Rect>& clip) {
  if (clip) {
    SDL_RenderSetClipRect(r, &*clip);
  } else {
    SDL_RenderSetClipRect(r, nullptr);
  }
}

// The output pixels a drawing call may touch, in viewport coordinates.
SDL_Rect reach(const RecordedCall& c) {
  switch (c.kind) {
    case Kind::Copy:
    case Kind::Fill:
      return c.dst;
    case Kind::CopyTurned: {
      // Any turn of the rectangle stays within the circle through its corners.
      const float r = 0.5f * std::hypot(c.dstF.w, c.dstF.h);
      const float cx = c.dstF.x + 0.5f * c.dstF.w;
      const float cy = c.dstF.y + 0.5f * c.dstF.h;
      return {static_cast<int>(std::floor(cx - r)) - 1, static_cast<int>(std::floor(cy - r)) - 1,
              static_cast<int>(2.f * r) + 3, static_cast<int>(2.f * r) + 3};
    }
    case Kind::Geometry: {
      if (c.vertices.empty()) return {0, 0, 0, 0};
      float x0 = c.vertices[0].position.x, x1 = x0, y0 = c.vertices[0].position.y, y1 = y0;
      for (const SDL_Vertex& v : c.vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y);
        y1 = std::max(y1, v.position.y);
      }
      const int left = static_cast<int>(std::floor(x0)) - 1;
      const int top = static_cast<int>(std::floor(y0)) - 1;
      return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left,
              static_cast<int>(std::ceil(y1)) + 2 - top};
    }
    case Kind::SetClip:
    case Kind::ClearClip:
      break;
  }
  return {0, 0, 0, 0};
}

}  // namespace

// Threads that wait for a job and run it over the bands, taking the next band as they finish one.
class FrameBands::Workers {
 public:
  // SDL's threads: what SDL keeps for a thread (its error text) goes when the thread ends.
  explicit Workers(unsigned extra) {
    for (unsigned i = 0; i < extra; ++i) {
      SDL_Thread* t = SDL_CreateThread(
          [](void* self) {
            static_cast<Workers*>(self)->work();
            return 0;
          },
          "frame band", this);
      if (t != nullptr) threads_.push_back(t);
    }
  }
  ~Workers() {
    {
      const std::lock_guard lock(m_);
      stop_ = true;
    }
    start_.notify_all();
    for (SDL_Thread* t : threads_) SDL_WaitThread(t, nullptr);
  }
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  // Runs `job(i)` for every i below `count`, on the caller's thread and the workers', and
  // returns when all are done.
  void run(std::size_t count, const std::function<void(std::size_t)>& job) {
    {
      const std::lock_guard lock(m_);
      job_ = &job;
      count_ = count;
      next_.store(0, std::memory_order_relaxed);
      busy_ = threads_.size();
      ++generation_;
    }
    start_.notify_all();
    takeBands();
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
  }

 private:
  void takeBands() {
    for (std::size_t i = next_.fetch_add(1); i < count_; i = next_.fetch_add(1)) (*job_)(i);
  }
  void work() {
    std::uint64_t seen = 0;
    std::unique_lock lock(m_);
    for (;;) {
      start_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      lock.unlock();
      takeBands();
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<SDL_Thread*> threads_;
  std::mutex m_;
  std::condition_variable start_, done_;
  const std::function<void(std::size_t)>* job_ = nullptr;
  std::size_t count_ = 0;
  std::atomic<std::size_t> next_{0};
  std::size_t busy_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

struct FrameBands::Band {
  // A texture's pixels as this band reads them: a surface of the band's own over them, so its
  // blending settings and blit state are the band's alone.
  struct View {
    SDL_Surface* surface = nullptr;
    TexturePixels pixels;
    ImageFill fill = ImageFill::Mixed;
    std::uint64_t used = 0;
  };
  SDL_Surface* target = nullptr;     // over the output's pixels
  SDL_Renderer* renderer = nullptr;  // draws into `target`
  std::unordered_map<SDL_Texture*, View> views;
  int top = 0, bottom = 0;  // the output rows this band draws, [top, bottom)

  // A one-colour image: SDL's blit of that colour, with the call's tint, alpha and blending,
  // onto every value an output byte can hold, read back as a table per byte and applied to
  // the band's pixels (each byte of an output pixel blends on its own). False where the
  // output is not of four 8-bit bytes.
  bool shadeCopy(const RecordedCall& c, const SDL_Rect& bounds, const SDL_Rect& viewport,
                 const TexturePixels& px) {
    if (target->format->BytesPerPixel != 4) return false;
    if (colour == nullptr) {
      colour = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, 32, SDL_PIXELFORMAT_ARGB8888);
      values = SDL_CreateRGBSurfaceWithFormat(0, 256, 1, target->format->BitsPerPixel,
                                              target->format->format);
      if (colour == nullptr || values == nullptr) return false;
    }
    SDL_FillRect(colour, nullptr, *static_cast<const std::uint32_t*>(px.pixels));
    auto* strip = static_cast<std::uint32_t*>(values->pixels);
    for (std::uint32_t i = 0; i < 256; ++i) strip[i] = i * 0x01010101u;
    SDL_SetSurfaceColorMod(colour, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(colour, c.mod.a);
    SDL_SetSurfaceBlendMode(colour, c.blend);
    SDL_BlitSurface(colour, nullptr, values, nullptr);
    std::uint32_t table[4][256];
    for (int i = 0; i < 256; ++i) {
      for (int b = 0; b < 4; ++b) table[b][i] = ((strip[i] >> (8 * b)) & 0xFFu) << (8 * b);
    }
    SDL_Rect dst{c.dst.x + viewport.x, c.dst.y + viewport.y, c.dst.w, c.dst.h};
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (SDL_IntersectRect(&dst, &bounds, &dst) == SDL_FALSE ||
        SDL_IntersectRect(&dst, &whole, &dst) == SDL_FALSE) {
      return true;
    }
    auto* rows = static_cast<std::uint8_t*>(target->pixels);
    for (int y = dst.y; y < dst.y + dst.h; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * target->pitch);
      for (int x = dst.x; x < dst.x + dst.w; ++x) {
        const std::uint32_t p = row[x];
        row[x] = table[0][p & 0xFFu] | table[1][(p >> 8) & 0xFFu] | table[2][(p >> 16) & 0xFFu] |
                 table[3][p >> 24];
      }
    }
    return true;
  }
  SDL_Surface* colour = nullptr;  // the image's colour, for the tables
  SDL_Surface* values = nullptr;  // every byte value, blended over

  Band(const Band&) = delete;
  Band& operator=(const Band&) = delete;
  explicit Band(SDL_Surface* output) {
    target = SDL_CreateRGBSurfaceWithFormatFrom(output->pixels, output->w, output->h,
                                                output->format->BitsPerPixel, output->pitch,
                                                output->format->format);
    if (target != nullptr) renderer = SDL_CreateSoftwareRenderer(target);
  }
  ~Band() {
    for (auto& [texture, view] : views) SDL_FreeSurface(view.surface);
    SDL_FreeSurface(colour);
    SDL_FreeSurface(values);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (target != nullptr) SDL_FreeSurface(target);
  }
};

bool rendersInto(SDL_Renderer* renderer, SDL_Surface* output) {
  if (output == nullptr || SDL_GetRenderTarget(renderer) != nullptr || SDL_MUSTLOCK(output)) {
    return false;
  }
  float sx = 1.f, sy = 1.f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  return sx == 1.f && sy == 1.f && w == output->w && h == output->h;
}

FrameBands::FrameBands(unsigned threads) : threads_(kThreads ? std::max(1u, threads) : 1u) {}

FrameBands::~FrameBands() = default;

bool FrameBands::fitBands(SDL_Surface* output) {
  if (output->pixels == outPixels_ && output->w == outW_ && output->h == outH_ &&
      output->pitch == outPitch_ && output->format->format == outFormat_ && !bands_.empty()) {
    return true;
  }
  bands_.clear();
  outPixels_ = output->pixels;
  outW_ = output->w;
  outH_ = output->h;
  outPitch_ = output->pitch;
  outFormat_ = output->format->format;
  const unsigned count = threads_ > 1 ? threads_ * kBandsPerThread : 1;
  for (unsigned i = 0; i < count; ++i) {
    auto band = std::make_unique<Band>(output);
    if (band->renderer == nullptr) {
      bands_.clear();
      return false;
    }
    bands_.push_back(std::move(band));
  }
  if (!workers_) workers_ = std::make_unique<Workers>(threads_ - 1);
  return true;
}

const std::optional<TexturePixels>& FrameBands::readable(SDL_Texture* t) {
  auto it = readable_.find(t);
  if (it == readable_.end()) it = readable_.emplace(t, texturePixels(t)).first;
  return it->second;
}

bool FrameBands::bandable(const RecordedCall& c) {
  switch (c.kind) {
    case Kind::Fill:
    case Kind::SetClip:
    case Kind::ClearClip:
      return true;
    case Kind::Geometry:
      return c.texture == nullptr;
    case Kind::Copy: {
      // The renderer cuts the source to the texture and draws 1:1 only when the sizes still
      // match; anything else it scales, which a band's rows would cut differently.
      const auto& px = readable(c.texture);
      if (!px || c.src.w != c.dst.w || c.src.h != c.dst.h) return false;
      const SDL_Rect whole{0, 0, px->w, px->h};
      const SDL_Rect src = overlapOf(c.src, whole);
      return src.x == c.src.x && src.y == c.src.y && src.w == c.src.w && src.h == c.src.h;
    }
    case Kind::CopyTurned: {
      const auto& px = readable(c.texture);
      return px && canDrawTurned(*output_, *px);
    }
  }
  return false;
}

void FrameBands::draw(SDL_Renderer* renderer, SDL_Surface* output,
                      const std::vector<RecordedCall>& calls) {
  if (!rendersInto(renderer, output) || !fitBands(output)) {
    SDL_RenderSetClipRect(renderer, nullptr);
    replayCalls(renderer, calls);
    return;
  }
  // What the renderer was asked before lands first.
  SDL_RenderFlush(renderer);
  renderer_ = renderer;
  output_ = output;
  calls_ = &calls;
  ++draws_;
  readable_.clear();
  SDL_RenderGetViewport(renderer, &viewport_);

  // Runs of calls the bands can draw, and between them what the renderer draws itself.
  std::optional<SDL_Rect> clip;          // in force as the calls go
  std::optional<SDL_Rect> rendererClip;  // what the renderer last had set
  SDL_RenderSetClipRect(renderer, nullptr);
  const SDL_Rect area{0, 0, viewport_.w, viewport_.h};
  const auto drawWhole = [&](std::size_t begin, std::size_t end, std::optional<SDL_Rect> from) {
    if (begin == end) return;
    if (!sameClip(rendererClip, from)) setRendererClip(renderer, from);
    std::optional<SDL_Rect> at = from;
    for (std::size_t i = begin; i < end; ++i) {
      const RecordedCall& c = calls[i];
      if (c.kind == Kind::SetClip) at = c.dst;
      if (c.kind == Kind::ClearClip) at.reset();
      // A turned copy is turned as the bands turn it, wherever it falls.
      if (c.kind == Kind::CopyTurned && bandable(c)) {
        SDL_RenderFlush(renderer);
        const SDL_Rect within = at ? overlapOf(*at, area) : area;
        const SDL_Rect bounds{within.x + viewport_.x, within.y + viewport_.y, within.w, within.h};
        if (bounds.w > 0 && bounds.h > 0)
          drawTurnedCopy(*output, bounds, {viewport_.x, viewport_.y}, *readable(c.texture), c);
        continue;
      }
      replayCall(renderer, c);
    }
    rendererClip = clip;
  };
  Run run;
  std::int64_t runPixels = 0;
  const auto endRun = [&](std::size_t at) {
    run.end = at;
    if (runPixels >= kMinBandedPixels || bands_.size() == 1) {
      SDL_RenderFlush(renderer);
      drawBanded(run);
    } else {
      drawWhole(run.begin, run.end, run.clip);
    }
    run = Run{at, at, clip};
    runPixels = 0;
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const RecordedCall& c = calls[i];
    if (!bandable(c)) {
      endRun(i);
      drawWhole(i, i + 1, clip);
      run = Run{i + 1, i + 1, clip};
      continue;
    }
    if (c.kind == Kind::SetClip) {
      clip = c.dst;
    } else if (c.kind == Kind::ClearClip) {
      clip.reset();
    } else {
      const SDL_Rect r = overlapOf(reach(c), clip ? overlapOf(*clip, area) : area);
      runPixels += static_cast<std::int64_t>(r.w) * r.h;
    }
  }
  endRun(calls.size());
  SDL_RenderFlush(renderer);
  if (!sameClip(rendererClip, clip)) setRendererClip(renderer, clip);
  // Surfaces of textures no longer drawn go.
  for (auto& band : bands_) {
    std::erase_if(band->views, [&](auto& entry) {
      if (draws_ - entry.second.used <= kViewDraws) return false;
      SDL_FreeSurface(entry.second.surface);
      return true;
    });
  }
  calls_ = nullptr;
  renderer_ = nullptr;
  output_ = nullptr;
}

void FrameBands::cutBands(const Run& run) {
  // Each output row's pixels to draw, then rows given out so the bands' shares are even.
  const int top = std::max(0, viewport_.y);
  const int bottom = std::min(outH_, viewport_.y + viewport_.h);
  const int rows = std::max(0, bottom - top);
  rowCost_.assign(static_cast<std::size_t>(rows) + 1, 0);
  std::optional<SDL_Rect> clip = run.clip;
  const SDL_Rect area{0, 0, viewport_.w, viewport_.h};
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const RecordedCall& c = (*calls_)[i];
    if (c.kind == Kind::SetClip) {
      clip = c.dst;
      continue;
    }
    if (c.kind == Kind::ClearClip) {
      clip.reset();
      continue;
    }
    const SDL_Rect r = overlapOf(reach(c), clip ? overlapOf(*clip, area) : area);
    if (r.w <= 0 || r.h <= 0) continue;
    const int r0 = std::clamp(r.y + viewport_.y - top, 0, rows);
    const int r1 = std::clamp(r.y + r.h + viewport_.y - top, 0, rows);
    rowCost_[static_cast<std::size_t>(r0)] += r.w;
    rowCost_[static_cast<std::size_t>(r1)] -= r.w;
  }
  // Every row costs a little, so no band is left without rows where nothing is drawn.
  std::int64_t running = 0, total = 0;
  for (int y = 0; y < rows; ++y) {
    running += rowCost_[static_cast<std::size_t>(y)];
    rowCost_[static_cast<std::size_t>(y)] = running + 1;
    total += running + 1;
  }
  const std::size_t n = bands_.size();
  int y = 0;
  std::int64_t done = 0;
  for (std::size_t b = 0; b < n; ++b) {
    Band& band = *bands_[b];
    band.top = top + y;
    const std::int64_t share = total * static_cast<std::int64_t>(b + 1) / static_cast<std::int64_t>(n);
    while (y < rows && (b + 1 == n || done + rowCost_[static_cast<std::size_t>(y)] <= share)) {
      done += rowCost_[static_cast<std::size_t>(y)];
      ++y;
    }
    band.bottom = top + y;
  }
}

void FrameBands::prepareViews(const Run& run) {
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const RecordedCall& c = (*calls_)[i];
    if (c.kind != Kind::Copy && c.kind != Kind::CopyTurned) continue;
    const TexturePixels& px = *readable(c.texture);
    for (auto& band : bands_) {
      Band::View& v = band->views[c.texture];
      if (v.surface == nullptr || v.pixels.pixels != px.pixels || v.pixels.w != px.w ||
          v.pixels.h != px.h || v.pixels.pitch != px.pitch || v.pixels.format != px.format) {
        if (v.surface != nullptr) SDL_FreeSurface(v.surface);
        v.surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(px.pixels), px.w, px.h,
                                                       SDL_BITSPERPIXEL(px.format), px.pitch,
                                                       px.format);
        v.pixels = px;
      }
      v.fill = imageFill(c.texture);
      v.used = draws_;
    }
  }
}

void FrameBands::drawBanded(const Run& run) {
  cutBands(run);
  prepareViews(run);
  for (auto& band : bands_) SDL_RenderSetViewport(band->renderer, &viewport_);
  const std::function<void(std::size_t)> job = [&](std::size_t b) { drawBand(*bands_[b], run); };
  workers_->run(bands_.size(), job);
}

void FrameBands::drawBand(Band& band, const Run& run) {
  if (band.bottom <= band.top) return;
  // The band's rows in viewport coordinates; its clip is the frame's clip within them.
  const SDL_Rect rows{0, band.top - viewport_.y, viewport_.w, band.bottom - band.top};
  const SDL_Rect area{0, 0, viewport_.w, viewport_.h};
  SDL_Rect clip{};
  const auto setClip = [&](const std::optional<SDL_Rect>& c) {
    clip = overlapOf(rows, c ? overlapOf(*c, area) : area);
    if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(band.renderer, &clip);
  };
  setClip(run.clip);
  for (std::size_t i = run.begin; i < run.end; ++i) {
    const RecordedCall& c = (*calls_)[i];
    switch (c.kind) {
      case Kind::SetClip:
        setClip(c.dst);
        continue;
      case Kind::ClearClip:
        setClip(std::nullopt);
        continue;
      default:
        break;
    }
    if (clip.w <= 0 || clip.h <= 0) continue;
    if (c.kind != Kind::Copy && c.kind != Kind::CopyTurned) {
      // Only what reaches the band's rows: SDL's triangles complain of nothing left to fill.
      const SDL_Rect r = overlapOf(reach(c), clip);
      if (r.w > 0 && r.h > 0) replayCall(band.renderer, c);
      continue;
    }
    const auto view = band.views.find(c.texture);
    SDL_Surface* src = view == band.views.end() ? nullptr : view->second.surface;
    if (src == nullptr) continue;
    SDL_Rect bounds{clip.x + viewport_.x, clip.y + viewport_.y, clip.w, clip.h};
    if (c.kind == Kind::CopyTurned) {
      drawTurnedCopy(*band.target, bounds, {viewport_.x, viewport_.y}, view->second.pixels, c);
      continue;
    }
    if (view->second.fill == ImageFill::OneColour && band.shadeCopy(c, bounds, viewport_, view->second.pixels)) {
      continue;
    }
    // The software renderer's own 1:1 copy: the texture's tint, alpha and blending on its
    // surface, then a blit clipped to the viewport and the clip.
    SDL_SetSurfaceColorMod(src, c.mod.r, c.mod.g, c.mod.b);
    SDL_SetSurfaceAlphaMod(src, c.mod.a);
    // An opaque image blended untinted and unfaded is its own pixels: copied row by row.
    const bool plain = c.blend == SDL_BLENDMODE_BLEND && (c.mod.r & c.mod.g & c.mod.b & c.mod.a) == 255 &&
                       view->second.fill == ImageFill::Opaque;
    SDL_SetSurfaceBlendMode(src, plain ? SDL_BLENDMODE_NONE : c.blend);
    SDL_SetClipRect(band.target, &bounds);
    SDL_Rect srcRect = c.src;
    SDL_Rect dst{c.dst.x + viewport_.x, c.dst.y + viewport_.y, c.dst.w, c.dst.h};
    SDL_BlitSurface(src, &srcRect, band.target, &dst);
  }
  SDL_RenderFlush(band.renderer);
}

}  // namespace rendering
