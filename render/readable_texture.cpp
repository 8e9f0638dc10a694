#include "render/readable_texture.h"

namespace rendering {

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* createImageTexture(SDL_Renderer* renderer, int w, int h, const void* pixels,
                                int pitch) {
  const int access =
      isSoftwareRenderer(renderer) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

std::optional<TexturePixels> texturePixels(SDL_Texture* texture) {
  TexturePixels p;
  int access = 0;
  if (texture == nullptr || SDL_QueryTexture(texture, &p.format, &access, &p.w, &p.h) != 0 ||
      access != SDL_TEXTUREACCESS_STREAMING) {
    return std::nullopt;
  }
  void* pixels = nullptr;
  // The software renderer hands out the texture's own memory and unlocking copies nothing:
  // the pointer stays good while the texture lives.
  if (SDL_LockTexture(texture, nullptr, &pixels, &p.pitch) != 0) return std::nullopt;
  SDL_UnlockTexture(texture);
  p.pixels = pixels;
  return p;
}

}  // namespace rendering
