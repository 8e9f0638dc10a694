#include "render/readable_texture.h"

#include <cstdint>

namespace rendering {
namespace {

// What the textures of opaque and of one-colour images carry as their user data.
char opaqueMark;
char oneColourMark;

ImageFill fillOf(int w, int h, const void* pixels, int pitch) {
  if (w <= 0 || h <= 0) return ImageFill::Mixed;
  const auto* rows = static_cast<const std::uint8_t*>(pixels);
  const std::uint32_t first = *static_cast<const std::uint32_t*>(pixels);
  std::uint32_t alphas = 0xFF000000u;
  bool same = true;
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
    std::uint32_t differ = 0;
    for (int x = 0; x < w; ++x) {
      alphas &= row[x];
      differ |= row[x] ^ first;
    }
    same = same && differ == 0;
    if (!same && (alphas & 0xFF000000u) != 0xFF000000u) return ImageFill::Mixed;
  }
  if ((alphas & 0xFF000000u) == 0xFF000000u) return ImageFill::Opaque;
  return ImageFill::OneColour;
}

}  // namespace

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* createImageTexture(SDL_Renderer* renderer, int w, int h, const void* pixels,
                                int pitch) {
  const bool software = isSoftwareRenderer(renderer);
  const int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (t == nullptr) return nullptr;
  SDL_UpdateTexture(t, nullptr, pixels, pitch);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  // The GPU stretches an image to every size it is drawn at: smoothly, as the software
  // renderer's pre-scaled copies are.
  if (!software) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  switch (fillOf(w, h, pixels, pitch)) {
    case ImageFill::Opaque:
      SDL_SetTextureUserData(t, &opaqueMark);
      break;
    case ImageFill::OneColour:
      SDL_SetTextureUserData(t, &oneColourMark);
      break;
    case ImageFill::Mixed:
      break;
  }
  return t;
}

ImageFill imageFill(SDL_Texture* texture) {
  const void* mark = texture != nullptr ? SDL_GetTextureUserData(texture) : nullptr;
  if (mark == &opaqueMark) return ImageFill::Opaque;
  if (mark == &oneColourMark) return ImageFill::OneColour;
  return ImageFill::Mixed;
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
