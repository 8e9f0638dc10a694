/*
 * Turns label text into textures through SDL_ttf and keeps them in a bounded least-recently-used
 * store. A lookup that hits moves its key to the front of the recency list; a miss opens or reuses
 * a face, renders the fill and perhaps an outline beneath it, uploads the result and evicts the
 * oldest entry if the store is full. Faces are kept apart from the images, over font file bytes
 * that outlive them. The cache owns the textures it hands out, so a returned one is valid only
 * until its entry is evicted or the cache is cleared.
 */
#include "render/text_cache.h"

#include <functional>

#include "engine/debug_log.h"
#include "render/readable_texture.h"

namespace rendering {
namespace {

// Alpha moves from the top byte to the last field: 0x80FF0000 gives {255, 0, 0, 128}.
SDL_Color toColor(std::uint32_t argb) {
  return {static_cast<Uint8>((argb >> 16) & 0xFFu), static_cast<Uint8>((argb >> 8) & 0xFFu),
          static_cast<Uint8>(argb & 0xFFu), static_cast<Uint8>(argb >> 24)};
}

constexpr std::size_t kMaxFonts = 48;

void mix(std::size_t& h, std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); }

}  // namespace

std::size_t TextKeyHash::operator()(const TextKey& k) const {
  std::size_t h = std::hash<std::string>{}(k.text);
  mix(h, std::hash<std::string>{}(k.fontPath));
  mix(h, static_cast<std::size_t>(k.sizePx));
  mix(h, k.color);
  mix(h, static_cast<std::size_t>(k.outlinePx));
  mix(h, k.outlineColor);
  mix(h, k.bold ? 1u : 0u);
  mix(h, static_cast<std::size_t>(k.wrapPx));
  mix(h, static_cast<std::size_t>(k.align));
  return h;
}

// At least one entry, so a full store has an oldest key to evict; a limit of 0 would read the back
// of an empty list.
TextCache::TextCache(SDL_Renderer* renderer, std::size_t maxEntries)
    : renderer_(renderer), maxEntries_(maxEntries == 0 ? 1 : maxEntries) {}

TextCache::~TextCache() { clear(); }

void TextCache::clear() {
  for (auto& [key, e] : entries_) {
    if (e.image.texture != nullptr) SDL_DestroyTexture(e.image.texture);
  }
  entries_.clear();
  order_.clear();
  // Faces close before the file bytes go, because they still read glyphs from them.
  for (auto& [key, f] : fonts_) {
    if (f != nullptr) TTF_CloseFont(f);
  }
  fonts_.clear();
  for (auto& [path, file] : fontFiles_) SDL_free(file.bytes);
  fontFiles_.clear();
}

TTF_Font* TextCache::font(const std::string& path, int sizePx) {
  auto key = std::make_pair(path, sizePx);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // A label scaled by an animation asks for many sizes; faces are reopened rather than kept.
  if (fonts_.size() >= kMaxFonts) {
    // The 49th face closes all the others; images already rendered from them stay.
    for (auto& [k, f] : fonts_) {
      if (f != nullptr) TTF_CloseFont(f);
    }
    fonts_.clear();
  }
  auto file = fontFiles_.find(path);
  if (file == fontFiles_.end()) {
    // A file not read is asked for again by the next face: in the browser it may come later.
    FontFile read;
    read.bytes = SDL_LoadFile(path.c_str(), &read.size);
    if (read.bytes != nullptr) file = fontFiles_.emplace(path, read).first;
  }
  TTF_Font* f = nullptr;
  if (file != fontFiles_.end()) {
    SDL_RWops* bytes = SDL_RWFromConstMem(file->second.bytes, static_cast<int>(file->second.size));
    // The 1 makes SDL_ttf close the stream with the face; the bytes stay with fontFiles_.
    if (bytes != nullptr) f = TTF_OpenFontRW(bytes, 1, sizePx);
  }
  if (f == nullptr) engine::debugLog("Font unreadable for a label");
  // A failed open is stored as null too, so the same path and size is not tried again while it
  // stays.
  fonts_[key] = f;
  return f;
}

SDL_Surface* TextCache::renderLines(TTF_Font* f, const TextKey& key, std::uint32_t argb) {
  // A negative width would become a huge unsigned one; it counts as 0 instead.
  const auto wrap = static_cast<Uint32>(key.wrapPx < 0 ? 0 : key.wrapPx);
  SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, key.text.c_str(), toColor(argb), wrap);
  if (s == nullptr) return nullptr;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    s = c;
  }
  return s;
}

TextImage TextCache::get(const TextKey& key) {
  if (auto it = entries_.find(key); it != entries_.end()) {
    // Splicing relinks the node without invalidating iterators, so the stored position stays
    // right.
    order_.splice(order_.begin(), order_, it->second.pos);
    return it->second.image;
  }
  TextImage image;
  TTF_Font* f = (key.text.empty() || key.sizePx <= 0) ? nullptr : font(key.fontPath, key.sizePx);
  if (f != nullptr) {
    // Faces are shared by keys of the same path and size, so style, alignment and outline are set
    // afresh for each render.
    TTF_SetFontStyle(f, key.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontWrappedAlign(f, key.align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : key.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_CENTER);
    TTF_SetFontOutline(f, 0);
    SDL_Surface* fill = renderLines(f, key, key.color);
    if (fill != nullptr && key.outlinePx > 0) {
      // The outline is the same text rendered with thick glyphs in the outline colour; the
      // fill goes on top, shifted by the outline width so both line up.
      TTF_SetFontOutline(f, key.outlinePx);
      SDL_Surface* outline = renderLines(f, key, key.outlineColor);
      TTF_SetFontOutline(f, 0);
      if (outline != nullptr) {
        SDL_SetSurfaceBlendMode(fill, SDL_BLENDMODE_BLEND);
        // With an outline of 2, a 40x20 fill lands at (2, 2) on the outline's surface.
        SDL_Rect at{key.outlinePx, key.outlinePx, fill->w, fill->h};
        SDL_BlitSurface(fill, nullptr, outline, &at);
        SDL_FreeSurface(fill);
        fill = outline;
      }
    }
    if (fill != nullptr) {
      image.texture = createImageTexture(renderer_, fill->w, fill->h, fill->pixels, fill->pitch);
      image.w = fill->w;
      image.h = fill->h;
      SDL_FreeSurface(fill);
    }
  }
  if (entries_.size() >= maxEntries_) {
    const TextKey& oldest = order_.back();
    auto it = entries_.find(oldest);
    if (it->second.image.texture != nullptr) SDL_DestroyTexture(it->second.image.texture);
    // Erased before the list node is popped, since `oldest` refers into that node.
    entries_.erase(it);
    order_.pop_back();
  }
  order_.push_front(key);
  // Empty images are stored as well, so a failed label is not rendered on each call.
  entries_[key] = Entry{image, order_.begin()};
  return image;
}

}  // namespace rendering
