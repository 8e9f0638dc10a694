#include "render/texture_cache.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <variant>

#include "render/png_reader.h"
#include "engine/cpu_cores.h"
#include "engine/debug_log.h"
#include "engine/png_header.h"
#include "engine/services.h"

namespace rendering {

struct TextureCache::Image {
  std::shared_ptr<const PixelImage> pixels;  // ARGB8888, shared with the workers scaling it
  SDL_Surface* surface = nullptr;            // over `pixels`
  SDL_Texture* texture = nullptr;
  struct Scaled {
    Scale scale;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::vector<Scaled> scaled;
  std::vector<Scale> queued;  // being scaled on the workers
};

namespace {

SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

std::size_t bytesOf(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

std::size_t bytesOf(const PixelImage& px) { return bytesOf(px.width, px.height); }

// The decoded pixels, or null after one log line naming the image and the reason.
std::shared_ptr<const PixelImage> pixelsOrLog(const std::string& name, PngRead read) {
  if (const auto* why = std::get_if<std::string>(&read)) {
    engine::debugLogf("Image unreadable: %s (%s)", name.c_str(), why->c_str());
    return nullptr;
  }
  return std::make_shared<const PixelImage>(std::move(std::get<PixelImage>(read)));
}

// Pixels of the file as its header states them; 0 when it states nothing usable (the decoder
// then says why, once, when a frame draws the image).
std::size_t headerPixels(const std::string& path) {
  std::array<unsigned char, engine::kPngHeaderBytes> head{};
  std::ifstream in(path, std::ios::binary);
  in.read(reinterpret_cast<char*>(head.data()), head.size());
  const auto png = engine::readPngHeader(std::span(head.data(), static_cast<std::size_t>(in.gcount())));
  if (!png || png->width > engine::kMaxImageSide || png->height > engine::kMaxImageSide) return 0;
  return std::size_t{png->width} * std::size_t{png->height};
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes,
                           std::size_t lookAheadBytes)
    : renderer_(renderer),
      budget_(budgetBytes),
      lookAhead_(lookAheadBytes),
      releasesSeen_(engine::services().assets().imageReleaseRequests()),
      pool_(engine::usableCores()) {}

TextureCache::~TextureCache() { clear(); }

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
  drop(byName_);
  drop(byKey_);
  notAhead_.clear();
  scaledBytes_ = 0;
  decodedBytes_ = 0;
  for (const auto& [name, p] : pending_) decodedBytes_ += p.bytes;
}

TextureCache::Image* TextureCache::store(std::unordered_map<std::string, std::unique_ptr<Image>>& map,
                                         const std::string& key,
                                         std::shared_ptr<const PixelImage> pixels) {
  std::unique_ptr<Image>& slot = map[key];
  if (!pixels) return nullptr;
  // The surface reads the shared pixels in place; SDL writes nothing through it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint32_t*>(pixels->pixels.data()), pixels->width, pixels->height, 32,
      pixels->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) {
    engine::debugLogf("Image unreadable: %s (no memory for its pixels)", key.c_str());
    return nullptr;
  }
  slot = std::make_unique<Image>();
  slot->surface = s;
  slot->pixels = std::move(pixels);
  decodedBytes_ += bytesOf(*slot->pixels);
  return slot.get();
}

TextureCache::Image* TextureCache::byName(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
  if (pending_.contains(name)) {
    // Being decoded ahead: waited for rather than read twice.
    pending_[name].wanted = true;
    if (pool_.promote(name)) pool_.waitForNow();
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
    pixels = pixelsOrLog(key, readPngBytes(png));
  } else if (!path.empty()) {
    pixels = pixelsOrLog(key, readPngFile(path));
  }
  return store(byKey_, key, std::move(pixels));
}

int TextureCache::width(const Image& img) { return img.surface->w; }
int TextureCache::height(const Image& img) { return img.surface->h; }

SDL_Texture* TextureCache::original(Image& img) {
  if (img.texture == nullptr) img.texture = makeTexture(renderer_, img.surface);
  return img.texture;
}

bool TextureCache::hasScale(const Image& img, const Scale& s) {
  return std::any_of(img.scaled.begin(), img.scaled.end(),
                     [&](const Image::Scaled& v) { return v.scale == s; });
}

SDL_Texture* TextureCache::at(Image& img, int w, int h, bool flipH, bool flipV) {
  if (w <= 0 || h <= 0) return nullptr;
  if (w == img.surface->w && h == img.surface->h && !flipH && !flipV) return original(img);
  const Scale want{w, h, flipH, flipV};
  for (auto& s : img.scaled) {
    if (s.scale == want) {
      s.lastUse = frame_;
      return s.texture;
    }
  }
  return addScaled(img, want, DecodePool::scaledPixels(*img.pixels, want).pixels);
}

SDL_Texture* TextureCache::addScaled(Image& img, const Scale& s,
                                     const std::vector<std::uint32_t>& pixels) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, s.w, s.h);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), s.w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  img.scaled.push_back({s, t, frame_});
  scaledBytes_ += bytesOf(s.w, s.h);
  evictIfNeeded();
  return t;
}

void TextureCache::beginFrame() {
  const std::uint64_t asked = engine::services().assets().imageReleaseRequests();
  if (asked != releasesSeen_) {
    // Only decodes ahead can be under way between frames; what they bring is dropped too.
    pool_.dropLater();
    (void)pool_.takeFinished();
    pending_.clear();
    clear();
    releasesSeen_ = asked;
  }
  ++frame_;
  takeIn();
}

void TextureCache::takeIn() {
  for (DecodePool::Result& r : pool_.takeFinished()) {
    Image* img = nullptr;
    if (r.decoded) {
      const auto p = pending_.find(r.name);
      if (p == pending_.end()) continue;  // asked for before a release
      const bool wanted = p->second.wanted;
      decodedBytes_ -= std::min(decodedBytes_, p->second.bytes);
      pending_.erase(p);
      if (auto it = byName_.find(r.name); it != byName_.end()) {
        img = it->second.get();  // read meanwhile on this thread
      } else if (!r.source) {
        // A failure ahead of need is not remembered: the frame that draws the image reports it.
        if (wanted) {
          byName_[r.name] = nullptr;
          engine::debugLogf("Image unreadable: %s (%s)", r.name.c_str(), r.error.c_str());
        }
        continue;
      } else {
        img = store(byName_, r.name, std::move(r.source));
      }
    } else if (auto it = byName_.find(r.name); it != byName_.end()) {
      img = it->second.get();
    }
    if (img == nullptr) continue;
    for (auto& [scale, px] : r.scaled) {
      std::erase(img->queued, scale);
      if (!hasScale(*img, scale)) addScaled(*img, scale, px.pixels);
    }
  }
}

void TextureCache::prepare(const std::vector<Want>& wants) {
  takeIn();
  // Up to three rounds: a decode already under way is waited for, then its missing sizes are
  // scaled; nothing is asked twice, so the loop ends early once everything is ready.
  for (int round = 0; round < 3; ++round) {
    struct Ask {
      DecodePool::Job job;
      std::size_t cost = 0;  // in pixels scaled; a pixel read costs about four
    };
    std::vector<Ask> asks;
    const auto addScale = [](Ask& a, const Scale& s) {
      if (std::find(a.job.scales.begin(), a.job.scales.end(), s) != a.job.scales.end()) return;
      a.job.scales.push_back(s);
      a.cost += static_cast<std::size_t>(s.w) * static_cast<std::size_t>(s.h);
    };
    std::unordered_map<std::string, std::size_t> askOf;
    bool waiting = false;
    for (const Want& w : wants) {
      if (w.w <= 0 || w.h <= 0) continue;
      const Scale s{w.w, w.h, w.flipH, w.flipV};
      if (auto it = byName_.find(w.name); it != byName_.end()) {
        Image* img = it->second.get();
        if (img == nullptr || hasScale(*img, s)) continue;
        if (s.w == img->surface->w && s.h == img->surface->h && !s.flipH && !s.flipV) continue;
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
      if (auto p = pending_.find(w.name); p != pending_.end()) {
        if (!p->second.wanted) {
          p->second.wanted = true;
          pool_.promote(w.name);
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
        asks.push_back({{.name = w.name, .path = *path}, headerPixels(*path) * 4});
      }
      addScale(asks[slot->second], s);
    }
    if (asks.empty() && !waiting) return;
    // The longest jobs first, so the workers finish together.
    std::stable_sort(asks.begin(), asks.end(), [](const Ask& a, const Ask& b) { return a.cost > b.cost; });
    for (Ask& a : asks) {
      if (!a.job.source) pending_[a.job.name] = {.wanted = true};
      pool_.submitNow(std::move(a.job));
    }
    pool_.waitForNow();
    takeIn();
  }
}

void TextureCache::prepareLater(const std::vector<Want>& wants) {
  for (const Want& w : wants) {
    const Scale s{w.w, w.h, w.flipH, w.flipV};
    const bool sized = w.w > 0 && w.h > 0;
    if (auto it = byName_.find(w.name); it != byName_.end()) {
      Image* img = it->second.get();
      if (img == nullptr || !sized || hasScale(*img, s)) continue;
      if (s.w == img->surface->w && s.h == img->surface->h && !s.flipH && !s.flipV) continue;
      if (std::find(img->queued.begin(), img->queued.end(), s) != img->queued.end()) continue;
      img->queued.push_back(s);
      pool_.submitLater({.name = w.name, .source = img->pixels, .scales = {s}});
      continue;
    }
    if (pending_.contains(w.name) || notAhead_.contains(w.name) || decodedBytes_ >= lookAhead_) {
      continue;
    }
    const auto path = engine::services().assets().resolve(w.name);
    const std::size_t pixels = path ? headerPixels(*path) : 0;
    if (pixels == 0) {
      notAhead_.insert(w.name);
      continue;
    }
    const std::size_t bytes = pixels * 4;
    pending_[w.name] = {.wanted = false, .bytes = bytes};
    decodedBytes_ += bytes;
    DecodePool::Job job{.name = w.name, .path = *path};
    if (sized) job.scales.push_back(s);
    pool_.submitLater(std::move(job));
  }
}

void TextureCache::finishBackgroundWork() {
  pool_.waitForAll();
  takeIn();
}

std::size_t TextureCache::imageCount() const {
  std::size_t n = 0;
  for (const auto* m : {&byName_, &byKey_}) {
    for (const auto& [key, img] : *m) {
      if (img) ++n;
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
  while (scaledBytes_ > budget_) {
    // The oldest texture not drawn in this frame goes first; the current frame's stay.
    Image* victimImg = nullptr;
    std::size_t victimIdx = 0;
    std::uint64_t oldest = frame_;
    for (auto* m : {&byName_, &byKey_}) {
      for (auto& [key, img] : *m) {
        if (!img) continue;
        for (std::size_t i = 0; i < img->scaled.size(); ++i) {
          if (img->scaled[i].lastUse < oldest) {
            oldest = img->scaled[i].lastUse;
            victimImg = img.get();
            victimIdx = i;
          }
        }
      }
    }
    if (victimImg == nullptr) return;
    auto& s = victimImg->scaled[victimIdx];
    SDL_DestroyTexture(s.texture);
    scaledBytes_ -= bytesOf(s.scale.w, s.scale.h);
    victimImg->scaled.erase(victimImg->scaled.begin() + static_cast<std::ptrdiff_t>(victimIdx));
  }
}

}  // namespace rendering
