// Textures whose pixels the frame's bands can read. On the software renderer a streaming
// texture is its own pixels in memory: the bands blit straight from them, each through its own
// surface over the same bytes, so no image is held twice. Other renderers get static textures.
#pragma once

#include <SDL.h>

#include <optional>

namespace rendering {

[[nodiscard]] bool isSoftwareRenderer(SDL_Renderer* renderer);

// A w x h ARGB8888 texture holding `pixels` (rows `pitch` bytes apart), blending by alpha and,
// on an accelerated renderer, scaled linearly; null when SDL cannot make it. Its pixels are not
// changed afterwards.
[[nodiscard]] SDL_Texture* createImageTexture(SDL_Renderer* renderer, int w, int h,
                                              const void* pixels, int pitch);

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
