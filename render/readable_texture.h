// Textures whose pixels the frame's bands can read. On the software renderer a streaming
// texture is its own pixels in memory: the bands blit straight from them, each through its own
// surface over the same bytes, so no image is held twice. Other renderers get static textures.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>

namespace rendering {

[[nodiscard]] bool isSoftwareRenderer(SDL_Renderer* renderer);

// A w x h ARGB8888 texture holding `pixels` (rows `pitch` bytes apart), blending by alpha and,
// on an accelerated renderer, scaled linearly; null when SDL cannot make it. Its pixels are not
// changed afterwards.
[[nodiscard]] SDL_Texture* createImageTexture(SDL_Renderer* renderer, int w, int h,
                                              const void* pixels, int pitch);

// createImageTexture a band of rows at a time, for a thread that also runs the game's frames:
// a large picture's upload (tens of MB a second in a browser) is spread over frames. The pixels
// stay where they are, unchanged, until take(). The texture is createImageTexture's.
class ImageUpload {
 public:
  ImageUpload(SDL_Renderer* renderer, int w, int h, const void* pixels, int pitch);
  ~ImageUpload();
  ImageUpload(const ImageUpload&) = delete;
  ImageUpload& operator=(const ImageUpload&) = delete;

  // Uploads bands while `more()` answers true (asked after each, so a call uploads at least
  // one); true once the texture is whole, or could not be made.
  bool uploadWhile(const std::function<bool()>& more);
  // The texture, once whole (null when SDL could not make it); the upload keeps nothing.
  [[nodiscard]] SDL_Texture* take();

 private:
  SDL_Texture* texture_ = nullptr;
  int w_, h_, pitch_;
  const unsigned char* rows_;
  int done_ = 0;  // rows uploaded
  std::uint32_t first_ = 0;
  std::uint32_t alphas_ = 0xFF000000u;
  bool same_ = true;
};

// Where a texture's pixels are, for reading while nothing changes them.
struct TexturePixels {
  const void* pixels = nullptr;
  int w = 0, h = 0, pitch = 0;
  Uint32 format = 0;
};
// A streaming texture's pixels; nothing for a texture made another way (render targets).
[[nodiscard]] std::optional<TexturePixels> texturePixels(SDL_Texture* texture);

// What a texture made by createImageTexture holds: every pixel opaque (blending it untinted
// and unfaded puts its pixels down as they are), or one colour all over (a shade).
enum class ImageFill { Mixed, Opaque, OneColour };
[[nodiscard]] ImageFill imageFill(SDL_Texture* texture);

}  // namespace rendering
