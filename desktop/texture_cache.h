// Images decoded once and kept as textures at the pixel sizes they are drawn at. SDL's software
// renderer is bound by the pixels it blends and scales badly, so every size a sprite is drawn
// at gets its own pre-scaled texture, and a drawn image is a plain 1:1 blit.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace desktop {

class TextureCache {
 public:
  struct Image;

  // Pre-scaled textures beyond `budgetBytes` are dropped, least recently drawn first.
  explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = std::size_t{256} << 20);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image by the game's file name, resolved through the asset catalog; null when missing
  // or unreadable (logged once per name).
  [[nodiscard]] Image* byName(const std::string& name);
  // The image of a particle texture: embedded PNG bytes when given, else the file at `path`.
  [[nodiscard]] Image* byKey(const std::string& key, const std::vector<unsigned char>& png,
                             const std::string& path);

  [[nodiscard]] static int width(const Image& img);
  [[nodiscard]] static int height(const Image& img);
  // The image at exactly w x h pixels (the decoded texture itself at its own size), mirrored
  // left-right and/or upside down when asked (the software renderer's flipped copy is slow).
  [[nodiscard]] SDL_Texture* at(Image& img, int w, int h, bool flipH = false, bool flipV = false);
  [[nodiscard]] SDL_Texture* original(Image& img);

  // A texture a frame is about to draw: the image by name at a pixel size.
  struct Want {
    std::string name;
    int w = 0, h = 0;
    bool flipH = false, flipV = false;
  };
  // Decodes and pre-scales, on all cores, whatever of `wants` is not cached yet, so a screen
  // shown for the first time does not decode its images one after the other.
  void prepare(const std::vector<Want>& wants);

  // Marks the start of a frame: textures drawn in it are the most recently used. A release of
  // cached images asked of the asset catalog since the last frame empties the cache first.
  void beginFrame();
  [[nodiscard]] std::size_t scaledBytes() const { return scaledBytes_; }
  [[nodiscard]] std::size_t scaledCount() const;
  // Decoded images held (by name and by particle key).
  [[nodiscard]] std::size_t imageCount() const;
  void clear();

 private:
  Image* load(const std::string& key, SDL_Surface* decoded);
  SDL_Texture* addScaled(Image& img, int w, int h, bool flipH, bool flipV,
                         const std::vector<std::uint32_t>& pixels);
  void evictIfNeeded();

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::size_t scaledBytes_ = 0;
  std::uint64_t frame_ = 0;
  // The asset catalog's release count this cache has honoured.
  std::uint64_t releasesSeen_ = 0;
  // Null entries remember names that could not be loaded.
  std::unordered_map<std::string, std::unique_ptr<Image>> byName_;
  std::unordered_map<std::string, std::unique_ptr<Image>> byKey_;
};

}  // namespace desktop
