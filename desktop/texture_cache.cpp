/*
 * Turns PNG files and embedded PNG bytes into SDL surfaces, and those into textures at the exact
 * size and mirroring a draw asks for. A single lookup goes through byName() or byKey() to at();
 * prepare() does the same work for a list of names, with decoding and resampling on worker threads
 * and the SDL calls on the calling thread. The decoded surface stays as the source of each later
 * size, while scaled textures count against a byte budget. Eviction goes by the frame number, so
 * beginFrame() has to run before a frame's draws. Image pointers and textures handed out die with
 * clear().
 */
#include "desktop/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <thread>
#include <tuple>

#include "desktop/image_resample.h"
#include "desktop/png_reader.h"
#include "engine/cpu_cores.h"
#include "engine/debug_log.h"
#include "engine/services.h"

namespace desktop {

// A stored Image has a non-null surface: a failed load is a null map entry instead. That is why
// width(), height() and at() use the surface unchecked.
struct TextureCache::Image {
  SDL_Surface* surface = nullptr;  // ARGB8888
  SDL_Texture* texture = nullptr;
  struct Scaled {
    int w = 0, h = 0;
    bool flipH = false, flipV = false;
    SDL_Texture* texture = nullptr;
    // The value of frame_ when this size was made or last asked for through at().
    std::uint64_t lastUse = 0;
  };
  std::vector<Scaled> scaled;
};

namespace {

// An ARGB8888 surface holding the decoded pixels; null when SDL has no memory for it. Made on
// the renderer's thread, never on a decoding worker.
SDL_Surface* toSurface(const PixelImage& px) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, px.width, px.height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (s == nullptr) return nullptr;
  const auto* src = px.pixels.data();
  for (int y = 0; y < px.height; ++y) {
    // Copied row by row because SDL may pad its rows: the surface's pitch can be more than width *
    // 4, while the decoded rows are packed.
    std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                src + static_cast<std::ptrdiff_t>(y) * px.width, static_cast<std::size_t>(px.width) * 4u);
  }
  return s;
}

// The surface of a decoded image, or null after one log line naming the image and the reason.
SDL_Surface* surfaceOrLog(const std::string& name, const PngRead& read) {
  if (const auto* why = std::get_if<std::string>(&read)) {
    engine::debugLogf("Image unreadable: %s (%s)", name.c_str(), why->c_str());
    return nullptr;
  }
  SDL_Surface* s = toSurface(std::get<PixelImage>(read));
  if (s == nullptr) engine::debugLogf("Image unreadable: %s (no memory for its pixels)", name.c_str());
  return s;
}

// Null when SDL cannot make the texture; original() then stores that null and tries again on its
// next call.
SDL_Texture* makeTexture(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  if (t != nullptr) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

// The image resized and mirrored as asked, as packed ARGB rows.
PixelImage scaledPixels(SDL_Surface* src, int w, int h, bool flipH, bool flipV) {
  // The source stride is passed in pixels, not bytes: a pitch of 400 bytes is 100 pixels.
  PixelImage px = resampleImage(static_cast<const std::uint32_t*>(src->pixels), src->w, src->h,
                                src->pitch / 4, w, h);
  if (flipH) {
    for (int y = 0; y < h; ++y) {
      auto row = px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w;
      std::reverse(row, row + w);
    }
  }
  if (flipV) {
    // Only the upper half is walked, since each swap settles two rows. With h = 5, rows 0 and 4
    // and rows 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < h / 2; ++y) {
      std::swap_ranges(px.pixels.begin() + static_cast<std::ptrdiff_t>(y) * w,
                       px.pixels.begin() + static_cast<std::ptrdiff_t>(y + 1) * w,
                       px.pixels.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
    }
  }
  return px;
}

// Runs fn(i) for i in [0, n) on up to every core the process may use.
template <class Fn>
void parallelFor(std::size_t n, Fn fn) {
  // No more threads than items: 3 items on 8 cores start 3 threads, and one item or none runs on
  // the caller's thread.
  const std::size_t threads = std::min<std::size_t>(n, engine::usableCores());
  if (threads <= 1) {
    for (std::size_t i = 0; i < n; ++i) fn(i);
    return;
  }
  std::atomic<std::size_t> next{0};
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (std::size_t t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      // The shared counter hands out each index once, so a thread that got a small image simply
      // takes the next one. fn runs concurrently and must write only to what belongs to its own i.
      for (std::size_t i = next++; i < n; i = next++) fn(i);
    });
  }
  // The threads hold references to next and fn, so they must end before this function returns.
  for (std::thread& th : pool) th.join();
}

// Both sides are widened before multiplying, so the product is not computed in int. A 1024 x 1024
// texture counts 4 MiB, so 64 of them fill the default budget of 256 MiB.
std::size_t bytesOf(int w, int h) {
  return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
}

}  // namespace

// Starts from the current release count, so requests made before this cache existed do not empty
// it.
TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer),
      budget_(budgetBytes),
      releasesSeen_(engine::services().assets().imageReleaseRequests()) {}

// The release is honoured here, between frames, because clear() destroys textures a frame under
// way may still draw. Raising frame_ then makes every held scaled texture evictable until at()
// asks for it again.
void TextureCache::beginFrame() {
  const std::uint64_t asked = engine::services().assets().imageReleaseRequests();
  if (asked != releasesSeen_) {
    clear();
    releasesSeen_ = asked;
  }
  ++frame_;
}

// SDL destroys a renderer's textures along with it, so the cache must go before its renderer.
TextureCache::~TextureCache() { clear(); }

// Forgets the null entries too, so a name that failed before is looked up, and logged if it fails,
// once more.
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

// Takes over the surface. The Image lives on the heap, so the returned pointer survives a rehash
// of the map. A null surface adds no entry; byKey() records that failure itself.
TextureCache::Image* TextureCache::load(const std::string& key, SDL_Surface* s) {
  if (s == nullptr) return nullptr;
  auto img = std::make_unique<Image>();
  img->surface = s;
  Image* raw = img.get();
  byKey_[key] = std::move(img);
  return raw;
}

TextureCache::Image* TextureCache::byName(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second.get();
  // The null entry is made before the lookup, so both early returns below leave the failure
  // remembered.
  std::unique_ptr<Image>& slot = byName_[name];
  const auto path = engine::services().assets().resolve(name);
  if (!path) {
    engine::debugLogf("Image missing: %s", name.c_str());
    return nullptr;
  }
  SDL_Surface* s = surfaceOrLog(name, readPngFile(*path));
  if (s == nullptr) return nullptr;
  slot = std::make_unique<Image>();
  slot->surface = s;
  return slot.get();
}

// The key alone decides a hit: once it is known, `png` and `path` are not looked at again.
TextureCache::Image* TextureCache::byKey(const std::string& key,
                                         const std::vector<unsigned char>& png,
                                         const std::string& path) {
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second.get();
  SDL_Surface* decoded = nullptr;
  // Embedded bytes win outright: when they do not decode, the path is not tried.
  if (!png.empty()) {
    decoded = surfaceOrLog(key, readPngBytes(png));
  } else if (!path.empty()) {
    decoded = surfaceOrLog(key, readPngFile(path));
  }
  Image* img = load(key, decoded);
  if (img == nullptr) byKey_[key] = nullptr;
  return img;
}

int TextureCache::width(const Image& img) { return img.surface->w; }
int TextureCache::height(const Image& img) { return img.surface->h; }

// Made on first use and not counted in scaledBytes_, so eviction leaves it alone and it stays
// until clear().
SDL_Texture* TextureCache::original(Image& img) {
  if (img.texture == nullptr) img.texture = makeTexture(renderer_, img.surface);
  return img.texture;
}

SDL_Texture* TextureCache::at(Image& img, int w, int h, bool flipH, bool flipV) {
  if (w <= 0 || h <= 0) return nullptr;
  // A mirrored image at its own size is not the original, so it goes on to the scaled list.
  if (w == img.surface->w && h == img.surface->h && !flipH && !flipV) return original(img);
  for (auto& s : img.scaled) {
    if (s.w == w && s.h == h && s.flipH == flipH && s.flipV == flipV) {
      s.lastUse = frame_;
      return s.texture;
    }
  }
  const PixelImage px = scaledPixels(img.surface, w, h, flipH, flipV);
  return addScaled(img, w, h, flipH, flipV, px.pixels);
}

SDL_Texture* TextureCache::addScaled(Image& img, int w, int h, bool flipH, bool flipV,
                                     const std::vector<std::uint32_t>& pixels) {
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STATIC, w, h);
  // Nothing is recorded on failure, so the next at() for this size tries again.
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // Stamped with the current frame, which keeps evictIfNeeded() below from choosing the texture
  // about to be returned.
  img.scaled.push_back({w, h, flipH, flipV, t, frame_});
  scaledBytes_ += bytesOf(w, h);
  evictIfNeeded();
  return t;
}

void TextureCache::prepare(const std::vector<Want>& wants) {
  // Images never asked for before: decode them side by side.
  std::vector<std::pair<std::string, std::string>> decode;  // name, path
  for (const Want& w : wants) {
    if (byName_.contains(w.name)) continue;
    const auto path = engine::services().assets().resolve(w.name);
    if (!path) {
      byName_[w.name] = nullptr;
      engine::debugLogf("Image missing: %s", w.name.c_str());
      continue;
    }
    // The placeholder also stops a second want of the same name: one image wanted at 50x50 and at
    // 80x80 is decoded once. If decoding fails, it stays as the remembered failure.
    byName_[w.name] = nullptr;  // filled below
    decode.emplace_back(w.name, *path);
  }
  std::vector<PngRead> decoded(decode.size());
  // Workers only decode, each into its own slot; logging, surfaces and the map are left to this
  // thread.
  parallelFor(decode.size(), [&](std::size_t i) { decoded[i] = readPngFile(decode[i].second); });
  for (std::size_t i = 0; i < decode.size(); ++i) {
    SDL_Surface* s = surfaceOrLog(decode[i].first, decoded[i]);
    decoded[i] = std::string();  // the pixels live on in the surface
    if (s == nullptr) continue;
    auto img = std::make_unique<Image>();
    img->surface = s;
    byName_[decode[i].first] = std::move(img);
  }

  // Sizes not scaled yet: resample side by side, then make the textures here (the renderer
  // belongs to this thread).
  struct Job {
    Image* img;
    Want want;
    PixelImage px;
  };
  std::vector<Job> jobs;
  // Catches the same size wanted twice in one call, which img->scaled cannot show yet because
  // textures are added only at the end.
  std::set<std::tuple<Image*, int, int, bool, bool>> queued;
  for (const Want& w : wants) {
    auto it = byName_.find(w.name);
    if (it == byName_.end() || !it->second || w.w <= 0 || w.h <= 0) continue;
    Image* img = it->second.get();
    // The unmirrored original size needs no resampling; at() makes that texture when it is first
    // drawn.
    if (w.w == img->surface->w && w.h == img->surface->h && !w.flipH && !w.flipV) continue;
    const bool have = std::any_of(img->scaled.begin(), img->scaled.end(), [&](const Image::Scaled& v) {
      return v.w == w.w && v.h == w.h && v.flipH == w.flipH && v.flipV == w.flipV;
    });
    if (have || !queued.emplace(img, w.w, w.h, w.flipH, w.flipV).second) continue;
    jobs.push_back({img, w, {}});
  }
  // Several jobs may read one surface at once, but each writes only its own px, and `jobs` no
  // longer grows, so the references hold.
  parallelFor(jobs.size(), [&](std::size_t i) {
    Job& j = jobs[i];
    j.px = scaledPixels(j.img->surface, j.want.w, j.want.h, j.want.flipH, j.want.flipV);
  });
  // These textures carry the current frame number, so they do not evict one another even if
  // together they exceed the budget.
  for (Job& j : jobs) addScaled(*j.img, j.want.w, j.want.h, j.want.flipH, j.want.flipV, j.px.pixels);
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

// Remembered failures are null entries and are not counted.
std::size_t TextureCache::imageCount() const {
  std::size_t n = 0;
  for (const auto* m : {&byName_, &byKey_}) {
    for (const auto& [key, img] : *m) {
      if (img) ++n;
    }
  }
  return n;
}

void TextureCache::evictIfNeeded() {
  while (scaledBytes_ > budget_) {
    // The oldest texture not drawn in this frame goes first; the current frame's stay.
    Image* victimImg = nullptr;
    std::size_t victimIdx = 0;
    // Starting at frame_ with a strict comparison spares the current frame. In frame 9, textures
    // last used in frames 7, 8 and 9 go in the order 7, 8, and the last stays.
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
    // What is left belongs to this frame, so the cache stays over budget until a later call can
    // evict.
    if (victimImg == nullptr) return;
    auto& s = victimImg->scaled[victimIdx];
    SDL_DestroyTexture(s.texture);
    scaledBytes_ -= bytesOf(s.w, s.h);
    // Erasing shifts the indexes after it and ends the reference `s`, so the size is subtracted
    // first and the next round searches afresh.
    victimImg->scaled.erase(victimImg->scaled.begin() + static_cast<std::ptrdiff_t>(victimIdx));
  }
}

}  // namespace desktop
