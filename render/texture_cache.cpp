#include "render/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <variant>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "render/png_reader.h"
#include "engine/cpu_cores.h"
#include "render/readable_texture.h"
#include "engine/debug_log.h"
#include "engine/services.h"

namespace rendering {

struct TextureCache::Image {
  std::string name;    // by name: the file is read again when its pixels were freed
  bool byKey = false;  // a particle texture: its pixels stay while it is cached
  int width = 0, height = 0;                 // the file's
  std::shared_ptr<const PixelImage> pixels;  // ARGB8888, shared with the workers; null when freed
  SDL_Surface* surface = nullptr;            // over `pixels`
  std::uint64_t pixelsUse = 0;               // the frame that last read the pixels
  SDL_Texture* texture = nullptr;            // the pixels at their own size
  std::uint64_t textureUse = 0;
  struct Scaled {
    Scale scale;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::vector<Scaled> scaled;
  std::vector<Scale> queued;  // being scaled on the workers
  // Decoding on the drawing thread: its own texture being made a band at a time, from `pixels`
  // (kept until it is done).
  std::unique_ptr<ImageUpload> upload;
};

namespace {

SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s) {
  return createImageTexture(r, s->w, s->h, s->pixels, s->pitch);
}

std::size_t bytesOf(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

std::size_t bytesOf(const PixelImage& px) { return bytesOf(px.width, px.height); }

// The one log line of a picture by name that did not read: missing when its file has gone
// since the asset catalog found it, else unreadable.
void logUnreadable(const std::string& name, const std::string& why) {
  auto& assets = engine::services().assets();
  assets.forget(name);
  if (!assets.resolve(name)) {
    engine::debugLogf("Image missing: %s", name.c_str());
  } else {
    engine::debugLogf("Image unreadable: %s (%s)", name.c_str(), why.c_str());
  }
}

// The decoded pixels, or null after one log line naming the image (by name, or a particle
// texture's key) and the reason.
std::shared_ptr<const PixelImage> pixelsOrLog(const std::string& name, PngRead read,
                                              bool byName = true) {
  if (const auto* why = std::get_if<std::string>(&read)) {
    if (byName) {
      logUnreadable(name, *why);
    } else {
      engine::debugLogf("Image unreadable: %s (%s)", name.c_str(), why->c_str());
    }
    return nullptr;
  }
  return std::make_shared<const PixelImage>(std::move(std::get<PixelImage>(read)));
}

// Pixels of the image as its file's header states them, known to the asset catalog; 0 when it
// states nothing usable (the decoder then says why, once, when a frame draws the image).
std::size_t headerPixels(const std::string& name) {
  const auto size = engine::services().assets().quietImageSize(name);
  return size ? static_cast<std::size_t>(size->width) * static_cast<std::size_t>(size->height) : 0;
}

// Every cache of the process together, what the budget binds: the window's and the
// screenshots' draw from the same memory.
std::atomic<std::size_t>& processHeld() {
  static std::atomic<std::size_t> held{0};
  return held;
}

// Every cache of the process, so the one finding the budget spent frees the least recently
// drawn thing whichever cache holds it. Caches are made, draw and go on one thread. Never
// destroyed: a cache kept in a static (the screenshots') leaves after the other statics.
std::vector<TextureCache*>& processCaches() {
  static auto* all = new std::vector<TextureCache*>;
  return *all;
}

// Frames drawn by every cache, counted together.
std::uint64_t& processFrames() {
  static std::uint64_t frames = 0;
  return frames;
}

// Pixel buffers and textures are megabytes each: they go to and from the system directly, so a
// freed image leaves the process instead of staying in the allocator's free lists (which grow
// its threshold for that with every large block freed, unless it is set).
constexpr std::size_t kLargeBlock = 256 * 1024;

void keepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
  static const bool once = [] {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlock));
    return true;
  }();
  (void)once;
#endif
}

// Small images (icons, thumbnails) live in the allocator's arenas, the workers' own among them,
// and what they leave when freed stays with the process, scattered between live blocks. Once a
// few megabytes of them are freed, the arenas' free pages go back to the system.
std::size_t& smallBytesFreed() {
  static std::size_t freed = 0;
  return freed;
}

void noteFreed(std::size_t bytes) {
  if (bytes < kLargeBlock) smallBytesFreed() += bytes;
}

void returnFreedPages() {
  constexpr std::size_t kEnoughToReturn = std::size_t{8} << 20;
  if (smallBytesFreed() < kEnoughToReturn) return;
  smallBytesFreed() = 0;
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

}  // namespace

std::size_t TextureCache::processBytes() { return processHeld().load(); }

void TextureCache::hold(std::size_t bytes) {
  heldBytes_ += bytes;
  heldTotal_ += bytes;
  processHeld() += bytes;
}

void TextureCache::release(std::size_t bytes) {
  bytes = std::min(bytes, heldBytes_);
  heldBytes_ -= bytes;
  processHeld() -= bytes;
}

void TextureCache::setBudget(std::size_t bytes) {
  budget_ = bytes;
  evictIfNeeded();
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes,
                           std::size_t lookAheadBytes)
    : renderer_(renderer),
      gpuScales_(renderer != nullptr && !isSoftwareRenderer(renderer)),
      budget_(budgetBytes),
      lookAhead_(lookAheadBytes),
      frame_(processFrames()),
      releasesSeen_(engine::services().assets().imageReleaseRequests()),
      pool_(std::make_unique<DecodePool>(engine::usableCores())) {
  keepLargeBlocksOutOfTheHeap();
  processCaches().push_back(this);
}

TextureCache::~TextureCache() {
  clear();
  std::erase(processCaches(), this);
}

void TextureCache::clear() {
  auto drop = [](std::unordered_map<std::string, std::unique_ptr<Image>>& m) {
    for (auto& [key, img] : m) {
      if (!img) continue;
      for (auto& s : img->scaled) SDL_DestroyTexture(s.texture);
      if (img->texture != nullptr) SDL_DestroyTexture(img->texture);
      SDL_FreeSurface(img->surface);
    }
    m.clear();
  };
  uploading_.clear();
  drop(byName_);
  drop(byKey_);
  solid_.clear();
  notAhead_.clear();
  headerBytes_.clear();
  release(heldBytes_);
  scaledBytes_ = 0;
  decodedBytes_ = 0;
  for (const auto& [name, p] : pending_) decodedBytes_ += p.bytes;
}

TextureCache::Image* TextureCache::store(std::unordered_map<std::string, std::unique_ptr<Image>>& map,
                                         const std::string& key,
                                         std::shared_ptr<const PixelImage> pixels) {
  std::unique_ptr<Image>& slot = map[key];
  if (!pixels) return nullptr;
  auto img = std::make_unique<Image>();
  img->name = key;
  img->byKey = &map == &byKey_;
  img->width = pixels->width;
  img->height = pixels->height;
  if (!attachPixels(*img, std::move(pixels))) return nullptr;
  slot = std::move(img);
  Image* stored = slot.get();
  evictIfNeeded();
  return stored;
}

bool TextureCache::attachPixels(Image& img, std::shared_ptr<const PixelImage> pixels) {
  // The surface reads the shared pixels in place; SDL writes nothing through it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels->pixels.data()), pixels->width, pixels->height, 32,
      pixels->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) {
    engine::debugLogf("Image unreadable: %s (no memory for its pixels)", img.name.c_str());
    return false;
  }
  img.surface = s;
  img.pixels = std::move(pixels);
  img.pixelsUse = frame_;
  decodedBytes_ += bytesOf(*img.pixels);
  hold(bytesOf(*img.pixels));
  if (gpuScales_ && !img.byKey) {
    if (pool_->onCallersThread() && img.texture == nullptr) {
      // Made over the frames to come, a band at a time: the frame that wants it waits for it.
      img.upload = std::make_unique<ImageUpload>(renderer_, img.width, img.height,
                                                 img.pixels->pixels.data(), img.width * 4);
      uploading_.push_back(&img);
    } else {
      keepOnlyTexture(img);
    }
  }
  return true;
}

bool TextureCache::finishUpload(Image& img, const TimeLeft& timeLeft) {
  if (!img.upload) return true;
  if (!img.upload->uploadWhile(timeLeft)) return false;
  SDL_Texture* t = img.upload->take();
  img.upload.reset();
  std::erase(uploading_, &img);
  if (t == nullptr) return true;  // kept as pixels: drawing tries again
  img.texture = t;
  if (imageFill(t) == ImageFill::Opaque) solid_.insert(t);
  hold(bytesOf(img.width, img.height));
  img.textureUse = img.pixelsUse;
  dropPixels(img);
  evictIfNeeded();
  return true;
}

bool TextureCache::uploadWhile(const TimeLeft& timeLeft) {
  while (!uploading_.empty()) {
    if (!finishUpload(*uploading_.front(), timeLeft)) return false;
    if (!timeLeft()) return uploading_.empty();
  }
  return true;
}

void TextureCache::keepOnlyTexture(Image& img) {
  if (img.texture == nullptr) {
    img.texture = makeTexture(renderer_, img.surface);
    // Kept as pixels: the frame that draws it tries again.
    if (img.texture == nullptr) return;
    if (imageFill(img.texture) == ImageFill::Opaque) solid_.insert(img.texture);
    hold(bytesOf(img.width, img.height));
    img.textureUse = img.pixelsUse;
  }
  dropPixels(img);
}

void TextureCache::dropPixels(Image& img) {
  if (!img.pixels) return;
  const std::size_t bytes = bytesOf(*img.pixels);
  decodedBytes_ -= std::min(decodedBytes_, bytes);
  release(bytes);
  noteFreed(bytes);
  SDL_FreeSurface(img.surface);
  img.surface = nullptr;
  img.pixels.reset();
}

bool TextureCache::reload(Image& img) {
  if (!img.pixels && pending_.contains(img.name)) {
    // Being read again ahead of need: waited for rather than read twice.
    pending_[img.name].wanted = true;
    if (pool_->promote(img.name) || pool_->onCallersThread()) pool_->waitForNow();
    takeIn();
  }
  if (img.pixels) {
    img.pixelsUse = frame_;
    return true;
  }
  const auto path = engine::services().assets().resolve(img.name);
  if (!path) {
    engine::debugLogf("Image missing: %s", img.name.c_str());
    return false;
  }
  auto pixels = pixelsOrLog(img.name, readPngFile(*path));
  // The file changed size on disk since it was first read: the sizes the screen asked for
  // stay as they were, from the new pixels.
  if (!pixels || !attachPixels(img, std::move(pixels))) return false;
  evictIfNeeded();
  return true;
}

TextureCache::Image* TextureCache::known(const std::string& name) {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

TextureCache::Image* TextureCache::byName(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
  if (pending_.contains(name)) {
    // Being decoded ahead: waited for rather than read twice.
    pending_[name].wanted = true;
    if (pool_->promote(name) || pool_->onCallersThread()) pool_->waitForNow();
    takeIn();
    if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
  }
  const auto path = engine::services().assets().resolve(name);
  if (!path) {
    byName_[name] = nullptr;
    engine::debugLogf("Image missing: %s", name.c_str());
    return nullptr;
  }
  return store(byName_, name, pixelsOrLog(name, readPngFile(*path)));
}

TextureCache::Image* TextureCache::byKey(const std::string& key,
                                         const std::vector<unsigned char>& png,
                                         const std::string& path) {
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second.get();
  std::shared_ptr<const PixelImage> pixels;
  if (!png.empty()) {
    pixels = pixelsOrLog(key, readPngBytes(png), false);
  } else if (!path.empty()) {
    pixels = pixelsOrLog(key, readPngFile(path), false);
  }
  return store(byKey_, key, std::move(pixels));
}

int TextureCache::width(const Image& img) { return img.width; }
int TextureCache::height(const Image& img) { return img.height; }

SDL_Texture* TextureCache::original(Image& img) {
  img.textureUse = frame_;
  if (img.upload) finishUpload(img, [] { return true; });
  if (img.texture == nullptr) {
    if (!reload(img)) return nullptr;
    // Where the GPU scales, reading the pixels made the texture.
    if (img.texture != nullptr) return img.texture;
    img.texture = makeTexture(renderer_, img.surface);
    if (img.texture != nullptr) {
      if (imageFill(img.texture) == ImageFill::Opaque) solid_.insert(img.texture);
      hold(bytesOf(img.width, img.height));
      evictIfNeeded();
    }
  }
  return img.texture;
}

bool TextureCache::touchScale(Image& img, const Scale& s) {
  for (auto& v : img.scaled) {
    if (v.scale == s) {
      v.lastUse = frame_;
      return true;
    }
  }
  return false;
}

bool TextureCache::isOwn(const Image& img, const Scale& s) const {
  return gpuScales_ || (s.w == img.width && s.h == img.height && !s.flipH && !s.flipV);
}

bool TextureCache::hasScale(const Image& img, const Scale& s) {
  return std::any_of(img.scaled.begin(), img.scaled.end(),
                     [&](const Image::Scaled& v) { return v.scale == s; });
}

SDL_Texture* TextureCache::at(Image& img, int w, int h, bool flipH, bool flipV) {
  if (w <= 0 || h <= 0) return nullptr;
  if (gpuScales_ || (w == img.width && h == img.height && !flipH && !flipV)) return original(img);
  const Scale want{w, h, flipH, flipV};
  for (auto& s : img.scaled) {
    if (s.scale == want) {
      s.lastUse = frame_;
      return s.texture;
    }
  }
  if (!reload(img)) return nullptr;
  // Held by this call: eviction while the copy is added does not free the pixels it reads.
  const std::shared_ptr<const PixelImage> pixels = img.pixels;
  return addScaled(img, want, DecodePool::scaledPixels(*pixels, want).pixels);
}

SDL_Texture* TextureCache::addScaled(Image& img, const Scale& s,
                                     const std::vector<std::uint32_t>& pixels) {
  SDL_Texture* t = createImageTexture(renderer_, s.w, s.h, pixels.data(), s.w * 4);
  if (t == nullptr) return nullptr;
  if (imageFill(t) == ImageFill::Opaque) solid_.insert(t);
  img.scaled.push_back({s, t, frame_});
  scaledBytes_ += bytesOf(s.w, s.h);
  hold(bytesOf(s.w, s.h));
  evictIfNeeded();
  return t;
}

void TextureCache::beginFrame() {
  const std::uint64_t asked = engine::services().assets().imageReleaseRequests();
  if (asked != releasesSeen_) {
    // Decodes ahead, and on this thread a frame's unfinished ones, can be under way between
    // frames; what they bring is dropped too.
    pool_->dropQueued();
    (void)pool_->takeFinished();
    pending_.clear();
    clear();
    coming_.set(0);
    releasesSeen_ = asked;
  }
  frame_ = ++processFrames();
  takeIn();
  // Buffers counted beside the images since the last frame (a layer, a surface) make room.
  evictIfNeeded();
  returnFreedPages();
}

void TextureCache::takeIn() {
  std::vector<DecodePool::Result> finished = pool_->takeFinished();
  for (DecodePool::Result& each : finished) {
    // Out of the batch: its scaled pixels go as soon as they are textures, not with the batch.
    DecodePool::Result r = std::move(each);
    Image* img = nullptr;
    if (r.decoded) {
      const auto p = pending_.find(r.name);
      if (p == pending_.end()) continue;  // asked for before a release
      const bool wanted = p->second.wanted;
      decodedBytes_ -= std::min(decodedBytes_, p->second.bytes);
      pending_.erase(p);
      if (auto it = byName_.find(r.name); it != byName_.end()) {
        img = it->second.get();  // read meanwhile on this thread, or known with its pixels freed
        if (img != nullptr && !img->pixels && r.source && r.source->width == img->width &&
            r.source->height == img->height) {
          attachPixels(*img, std::move(r.source));
          // Read ahead of need: the first to go again while nothing draws it.
          if (!wanted) img->pixelsUse = img->textureUse = 0;
        }
      } else if (!r.source) {
        // A failure ahead of need is not remembered: the frame that draws the image reports it.
        if (wanted) {
          byName_[r.name] = nullptr;
          logUnreadable(r.name, r.error);
        }
        continue;
      } else {
        img = store(byName_, r.name, std::move(r.source));
        // Read ahead of need: the first to go while nothing draws it, before anything drawn.
        if (img != nullptr && !wanted) img->pixelsUse = img->textureUse = 0;
      }
    } else if (auto it = byName_.find(r.name); it != byName_.end()) {
      img = it->second.get();
    }
    if (img == nullptr) continue;
    for (auto& [scale, px] : r.scaled) {
      std::erase(img->queued, scale);
      if (!hasScale(*img, scale)) addScaled(*img, scale, px.pixels);
      noteFreed(bytesOf(scale.w, scale.h));  // the workers' copy, freed with `r`
    }
  }
}

std::vector<TextureCache::Ask> TextureCache::askFor(const std::vector<Want>& wants, bool& waiting) {
  std::vector<Ask> asks;
  const auto addScale = [](Ask& a, const Scale& s) {
    if (std::find(a.job.scales.begin(), a.job.scales.end(), s) != a.job.scales.end()) return;
    a.job.scales.push_back(s);
    a.cost += static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h);
  };
  const bool sliced = pool_->onCallersThread();
  std::unordered_map<std::string, std::size_t> askOf;
  for (const Want& w : wants) {
    if (w.w <= 0 || w.h <= 0) continue;
    const Scale s{w.w, w.h, w.flipH, w.flipV};
    if (auto it = byName_.find(w.name); it != byName_.end()) {
      Image* img = it->second.get();
      if (img == nullptr) continue;
      const bool own = isOwn(*img, s);
      if (own ? img->texture != nullptr : touchScale(*img, s)) continue;
      if (img->pixels) {
        img->pixelsUse = frame_;
        if (own) {
          // Its texture being made a band at a time: waited for, before those read ahead.
          if (img->upload) {
            waiting = true;
            const auto at = std::find(uploading_.begin(), uploading_.end(), img);
            if (at != uploading_.end()) std::rotate(uploading_.begin(), at, at + 1);
          }
          continue;
        }
        if (sliced && std::find(img->queued.begin(), img->queued.end(), s) != img->queued.end()) {
          // Being scaled over several frames: moved ahead of the work for later, not asked twice.
          pool_->promote(w.name);
          waiting = true;
          continue;
        }
        // A size being scaled ahead is scaled again now: the frame does not wait behind the
        // queue for later.
        auto [slot, fresh] = askOf.emplace(w.name, asks.size());
        if (fresh) {
          asks.push_back({{.name = w.name, .source = img->pixels},
                          static_cast<std::size_t>(img->pixels->width) *
                              static_cast<std::size_t>(img->pixels->height)});
        }
        addScale(asks[slot->second], s);
        continue;
      }
      // Freed since it was last drawn: read again below, with the sizes this frame wants.
    }
    if (auto p = pending_.find(w.name); p != pending_.end()) {
      if (!p->second.wanted) {
        p->second.wanted = true;
        pool_->promote(w.name);
      }
      waiting = true;
      continue;
    }
    auto [slot, fresh] = askOf.emplace(w.name, asks.size());
    if (fresh) {
      const auto path = engine::services().assets().resolve(w.name);
      if (!path) {
        byName_[w.name] = nullptr;
        engine::debugLogf("Image missing: %s", w.name.c_str());
        askOf.erase(slot);
        continue;
      }
      const std::size_t read = headerPixels(w.name) * 4;
      asks.push_back({{.name = w.name, .path = *path}, read, read});
    }
    const Image* freed = known(w.name);
    if (!gpuScales_ && (freed == nullptr || !isOwn(*freed, s))) addScale(asks[slot->second], s);
  }
  return asks;
}

std::size_t TextureCache::comingBytes(const std::vector<Ask>& asks) {
  std::size_t coming = 0;
  for (const Ask& a : asks) {
    coming += a.readBytes;
    for (const Scale& sc : a.job.scales) coming += bytesOf(sc.w, sc.h);
  }
  return coming;
}

void TextureCache::submitNow(std::vector<Ask>& asks) {
  // The longest jobs first, so the workers finish together.
  std::stable_sort(asks.begin(), asks.end(), [](const Ask& a, const Ask& b) { return a.cost > b.cost; });
  for (Ask& a : asks) {
    if (!a.job.source) {
      pending_[a.job.name] = {.wanted = true};
    } else if (pool_->onCallersThread()) {
      // Scaled over frames to come: the next frames wait for these sizes instead of asking again.
      if (Image* img = known(a.job.name)) {
        img->queued.insert(img->queued.end(), a.job.scales.begin(), a.job.scales.end());
      }
    }
    pool_->submitNow(std::move(a.job));
  }
}

int TextureCache::prepare(const std::vector<Want>& wants) {
  takeIn();
  int waitedFor = 0;
  // Up to three rounds: a decode already under way is waited for, then its missing sizes are
  // scaled; nothing is asked twice, so the loop ends early once everything is ready.
  for (int round = 0; round < 3; ++round) {
    bool waiting = false;
    std::vector<Ask> asks = askFor(wants, waiting);
    if (asks.empty() && !waiting) return waitedFor;
    if (round == 0) waitedFor = static_cast<int>(asks.size()) + (waiting ? 1 : 0);
    // What the workers are about to make counts before it exists: the oldest things held make
    // room for it now, instead of the frame's new pixels coming on top of a spent budget. The
    // count shrinks by what arrives.
    const std::size_t coming = comingBytes(asks);
    BudgetedBytes inFlight(coming);
    const std::size_t heldBefore = heldTotal_;
    const auto arrived = [&] {
      inFlight.set(coming - std::min(coming, heldTotal_ - heldBefore));
    };
    evictIfNeeded();
    submitNow(asks);
    // Each result taken in as it comes: the scaled pixels are freed once they are textures, and
    // decoded pixels beyond the budget once their sizes are made.
    while (pool_->waitForSomeNow()) {
      takeIn();
      arrived();
    }
    takeIn();
  }
  return waitedFor;
}

void TextureCache::countComing(std::size_t more) {
  const std::size_t arrived = heldTotal_ - comingHeldAt_;
  comingHeldAt_ = heldTotal_;
  coming_.set(pool_->nowOutstanding() || more > 0
                  ? coming_.bytes() - std::min(coming_.bytes(), arrived) + more
                  : 0);
}

bool TextureCache::prepareWithin(const std::vector<Want>& wants, const TimeLeft& frameTime) {
  if (!pool_->onCallersThread()) {
    prepare(wants);
    return true;
  }
  const TimeLeft timeLeft = untilSpent(frameTime);
  // Rounds as prepare's (read, then scale what was read) while the frame's time lasts; the
  // first in any case, so every frame gets on with it.
  for (int round = 0; round < 3; ++round) {
    takeIn();
    countComing(0);
    bool waiting = false;
    std::vector<Ask> asks = askFor(wants, waiting);
    if (asks.empty() && !waiting) return true;
    if (round > 0 && !timeLeft()) return false;
    // What is asked counts against the budget until it arrives, over the frames it takes.
    countComing(comingBytes(asks));
    evictIfNeeded();
    submitNow(asks);
    pool_->workWhile(timeLeft, false);
    takeIn();
    uploadWhile(timeLeft);
  }
  takeIn();
  countComing(0);
  bool waiting = false;
  return askFor(wants, waiting).empty() && !waiting;
}

void TextureCache::workAhead(const TimeLeft& timeLeft) {
  if (!pool_->onCallersThread()) return;
  // What was read goes on to its texture before more is read: pictures read ahead do not pile
  // up in memory waiting for theirs.
  if (!uploadWhile(timeLeft) || !timeLeft()) return;
  pool_->workWhile(timeLeft, true);
  takeIn();
  countComing(0);
  if (timeLeft()) uploadWhile(timeLeft);
}

void TextureCache::decodeOnThisThread() {
  if (pool_->onCallersThread()) return;
  finishBackgroundWork();
  pool_ = std::make_unique<DecodePool>(0);
}

bool TextureCache::prepareLater(const std::vector<Want>& wants, const TimeLeft& timeLeft,
                                double share) {
  bool lookedUp = false;
  for (const Want& w : wants) {
    const Scale s{w.w, w.h, w.flipH, w.flipV};
    const bool sized = w.w > 0 && w.h > 0;
    if (auto it = byName_.find(w.name); it != byName_.end()) {
      Image* img = it->second.get();
      if (img == nullptr) continue;
      const bool own = isOwn(*img, s);
      if (img->pixels) {
        if (!sized || own || hasScale(*img, s)) continue;
        if (std::find(img->queued.begin(), img->queued.end(), s) != img->queued.end()) continue;
        img->queued.push_back(s);
        pool_->submitLater({.name = w.name, .source = img->pixels, .scales = {s}});
        continue;
      }
      // Freed: read again only when nothing it is drawn at is held.
      if (sized ? (own ? img->texture != nullptr : hasScale(*img, s))
                : img->texture != nullptr || !img->scaled.empty()) {
        continue;
      }
    }
    if (pending_.contains(w.name) || notAhead_.contains(w.name) || decodedBytes_ >= lookAhead_) {
      continue;
    }
    // Its size from the file's header, looked up once a name: the path and the header cost
    // more than a whole frame's drawing on the browser's file system, and a frame asks again
    // while the budget has no room.
    if (!headerBytes_.contains(w.name)) {
      if (lookedUp && timeLeft && !timeLeft()) return false;
      lookedUp = true;
    }
    auto [size, fresh] = headerBytes_.try_emplace(w.name, 0);
    if (fresh) size->second = headerPixels(w.name) * 4;
    const std::size_t bytes = size->second;
    if (bytes == 0) {
      notAhead_.insert(w.name);
      continue;
    }
    // Read ahead only into room the budget leaves.
    if (static_cast<double>(processBytes() + bytes) > static_cast<double>(budget_) * share) continue;
    const auto path = engine::services().assets().resolve(w.name);
    if (!path) {
      notAhead_.insert(w.name);
      continue;
    }
    pending_[w.name] = {.wanted = false, .bytes = bytes};
    decodedBytes_ += bytes;
    DecodePool::Job job{.name = w.name, .path = *path};
    const Image* freed = known(w.name);
    if (sized && !gpuScales_ && (freed == nullptr || !isOwn(*freed, s))) job.scales.push_back(s);
    pool_->submitLater(std::move(job));
  }
  return true;
}

void TextureCache::finishBackgroundWork() {
  pool_->waitForAll();
  takeIn();
}

std::size_t TextureCache::imageCount() const {
  std::size_t n = 0;
  for (const auto* m : {&byName_, &byKey_}) {
    for (const auto& [key, img] : *m) {
      if (img && img->pixels) ++n;
    }
  }
  return n;
}

std::size_t TextureCache::scaledCount() const {
  std::size_t n = 0;
  for (const auto* m : {&byName_, &byKey_}) {
    for (const auto& [key, img] : *m) {
      if (img) n += img->scaled.size();
    }
  }
  return n;
}

void TextureCache::evictIfNeeded() {
  while (processBytes() > budget_) {
    // The oldest thing the process holds that this frame has not drawn goes first, in this
    // cache or another (which draws no frame now).
    Oldest oldest;
    oldest.use = frame_;
    for (TextureCache* cache : processCaches()) cache->findOldest(oldest);
    if (oldest.image == nullptr) return;
    oldest.owner->freeHeld(oldest);
  }
}

void TextureCache::findOldest(Oldest& best) {
  const auto consider = [&](Image& img, Held what, std::uint64_t use, std::size_t index) {
    if (use < best.use) best = {this, &img, what, index, use};
  };
  for (auto* m : {&byName_, &byKey_}) {
    for (auto& [key, img] : *m) {
      if (!img) continue;
      for (std::size_t i = 0; i < img->scaled.size(); ++i) {
        consider(*img, Held::Scaled, img->scaled[i].lastUse, i);
      }
      if (img->texture != nullptr) consider(*img, Held::Texture, img->textureUse, 0);
      if (img->pixels && !img->byKey && !img->upload) {
        // Pixels this cache's frame only scaled from (nothing being scaled, not drawn at their
        // own size) count as its last frame's: the image is kept at the sizes it is drawn at.
        const bool onlyScaled = img->pixelsUse == frame_ && img->queued.empty() &&
                                img->textureUse != frame_ && frame_ > 0;
        consider(*img, Held::Pixels, onlyScaled ? frame_ - 1 : img->pixelsUse, 0);
      }
    }
  }
}

void TextureCache::freeHeld(const Oldest& o) {
  Image& img = *o.image;
  switch (o.what) {
    case Held::Scaled: {
      auto& s = img.scaled[o.index];
      solid_.erase(s.texture);
      SDL_DestroyTexture(s.texture);
      scaledBytes_ -= bytesOf(s.scale.w, s.scale.h);
      release(bytesOf(s.scale.w, s.scale.h));
      noteFreed(bytesOf(s.scale.w, s.scale.h));
      img.scaled.erase(img.scaled.begin() + static_cast<std::ptrdiff_t>(o.index));
      break;
    }
    case Held::Texture:
      solid_.erase(img.texture);
      SDL_DestroyTexture(img.texture);
      img.texture = nullptr;
      release(bytesOf(img.width, img.height));
      noteFreed(bytesOf(img.width, img.height));
      break;
    case Held::Pixels:
      dropPixels(img);
      break;
  }
}

BudgetedBytes::BudgetedBytes(BudgetedBytes&& other) noexcept
    : bytes_(std::exchange(other.bytes_, 0)) {}

BudgetedBytes& BudgetedBytes::operator=(BudgetedBytes&& other) noexcept {
  if (this != &other) {
    set(0);
    bytes_ = std::exchange(other.bytes_, 0);
  }
  return *this;
}

void BudgetedBytes::set(std::size_t bytes) {
  if (bytes >= bytes_) {
    processHeld() += bytes - bytes_;
  } else {
    processHeld() -= bytes_ - bytes;
  }
  bytes_ = bytes;
}

}  // namespace rendering
