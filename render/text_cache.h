// Rendered label text, kept by everything that changes its pixels (text, font, pixel size,
// colour, outline, bold, wrap width, alignment), so a label that does not change is rendered once.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <unordered_map>

namespace rendering {

struct TextKey {
  std::string text;
  std::string fontPath;
  int sizePx = 0;
  std::uint32_t color = 0;         // 0xAARRGGBB
  int outlinePx = 0;
  std::uint32_t outlineColor = 0;  // 0xAARRGGBB
  bool bold = false;
  int wrapPx = 0;                  // 0: lines break only at '\n'
  int align = 1;                   // 0 left, 1 centre, 2 right
  bool operator==(const TextKey&) const = default;
};

struct TextKeyHash {
  std::size_t operator()(const TextKey& k) const;
};

struct TextImage {
  SDL_Texture* texture = nullptr;
  int w = 0;
  int h = 0;
};

class TextCache {
 public:
  explicit TextCache(SDL_Renderer* renderer, std::size_t maxEntries = 512);
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The text rendered with SDL_ttf; an empty texture for empty text or an unreadable font.
  [[nodiscard]] TextImage get(const TextKey& key);
  [[nodiscard]] std::size_t size() const { return entries_.size(); }
  void clear();

 private:
  TTF_Font* font(const std::string& path, int sizePx);
  SDL_Surface* renderLines(TTF_Font* f, const TextKey& key, std::uint32_t argb);

  SDL_Renderer* renderer_;
  std::size_t maxEntries_;
  std::list<TextKey> order_;  // most recent first
  struct Entry {
    TextImage image;
    std::list<TextKey>::iterator pos;
  };
  std::unordered_map<TextKey, Entry, TextKeyHash> entries_;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  // Each font file's bytes, read once: the faces of every size are opened over them, so the
  // glyphs load from memory rather than through the file system, a call out of the module for
  // every read in the browser. Freed after the faces (clear()).
  struct FontFile {
    void* bytes = nullptr;
    std::size_t size = 0;
  };
  std::map<std::string, FontFile> fontFiles_;
};

}  // namespace rendering
