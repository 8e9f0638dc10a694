#include "desktop/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>

#include "desktop/image_resample.h"
#include "engine/debug_log.h"
#include "engine/services.h"

namespace desktop {

struct TextureCache::Image {
  SDL_Surface* surface = nullptr;  // ARGB8888
  SDL_Texture* texture = nullptr;
  struct Scaled {
    int w = 0, h = 0;
    bool flipH = false, flipV = false;
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUse = 0;
  };
  std::vector<Scaled> scaled;
};

namespace {

SDL_Surface* toArgb(SDL_Surface* s) {
  if (s == nullptr) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return c;
}

SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

std::size_t bytesOf(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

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
  scaledBytes_ = 0;
}

TextureCache::Image* TextureCache::load(const std::string& key, SDL_Surface* decoded) {
  SDL_Surface* s = toArgb(decoded);
  if (s == nullptr) {
    engine::debugLogf("Image unreadable: %s", key.c_str());
    return nullptr;
  }
  auto img = std::make_unique<Image>();
  img->surface = s;
  Image* raw = img.get();
  byKey_[key] = std::move(img);
  return raw;
}

TextureCache::Image* TextureCache::byName(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
  std::unique_ptr<Image>& slot = byName_[name];
  const auto path = engine::services().assets().resolve(name);
  if (!path) {
    engine::debugLogf("Image missing: %s", name.c_str());
    return nullptr;
  }
  SDL_Surface* s = toArgb(IMG_Load(path->c_str()));
  if (s == nullptr) {
    engine::debugLogf("Image unreadable: %s", name.c_str());
    return nullptr;
  }
  slot = std::make_unique<Image>();
  slot->surface = s;
  return slot.get();
}

TextureCache::Image* TextureCache::byKey(const std::string& key,
                                         const std::vector<unsigned char>& png,
                                         const std::string& path) {
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second.get();
  SDL_Surface* decoded = nullptr;
  if (!png.empty()) {
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    decoded = IMG_Load_RW(rw, 1);
  } else if (!path.empty()) {
    decoded = IMG_Load(path.c_str());
  }
  Image* img = load(key, decoded);
  if (img == nullptr) byKey_[key] = nullptr;
  return img;
}

int TextureCache::width(const Image& img) { return img.surface->w; }
int TextureCache::height(const Image& img) { return img.surface->h; }

SDL_Texture* TextureCache::original(Image& img) {
  if (img.texture == nullptr) img.texture = makeTexture(renderer_, img.surface);
  return img.texture;
}

SDL_Texture* TextureCache::at(Image& img, int w, int h, bool flipH, bool flipV) {
  if (w <= 0 || h <= 0) return nullptr;
  if (w == img.surface->w && h == img.surface->h && !flipH && !flipV) return original(img);
  for (auto& s : img.scaled) {
    if (s.w == w && s.h == h && s.flipH == flipH && s.flipV == flipV) {
      s.lastUse = frame_;
      return s.texture;
    }
  }
  SDL_LockSurface(img.surface);
  PixelImage px = resampleImage(static_cast<const std::uint32_t*>(img.surface->pixels),
                                img.surface->w, img.surface->h, img.surface->pitch / 4, w, h);
  SDL_UnlockSurface(img.surface);
  if (flipH) {
    for (int y = 0; y < h; ++y) {
      auto row = px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w;
      std::reverse(row, row + w);
    }
  }
  if (flipV) {
    for (int y = 0; y < h / 2; ++y) {
      std::swap_ranges(px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w,
                       px.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * w,
                       px.pixels.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    }
  }
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, w, h);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, px.pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  img.scaled.push_back({w, h, flipH, flipV, t, frame_});
  scaledBytes_ += bytesOf(w, h);
  evictIfNeeded();
  return t;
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
    scaledBytes_ -= bytesOf(s.w, s.h);
    victimImg->scaled.erase(victimImg->scaled.begin() + static_cast<std::ptrdiff_t>(victimIdx));
  }
}

}  // namespace desktop
