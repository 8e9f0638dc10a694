#include "render/readable_texture.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace rendering {
namespace {

// What the textures of opaque and of one-colour images carry as their user data.
char opaqueMark;
char oneColourMark;

// Rows per band of an upload: about 64 KB of a screen-wide picture.
constexpr int kBandBytes = 64 * 1024;

// What the rows seen so far hold: every alpha ANDed, and whether every pixel is `first`.
void noteFill(const std::uint8_t* rows, int w, int h, int pitch, std::uint32_t first,
              std::uint32_t& alphas, bool& same) {
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * pitch);
    std::uint32_t differ = 0;
    for (int x = 0; x < w; ++x) {
      alphas &= row[x];
      differ |= row[x] ^ first;
    }
    same = same && differ == 0;
  }
}

}  // namespace

bool isSoftwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 &&
         (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SDL_Texture* createImageTexture(SDL_Renderer* renderer, int w, int h, const void* pixels,
                                int pitch) {
  ImageUpload upload(renderer, w, h, pixels, pitch);
  upload.uploadWhile([] { return true; });
  return upload.take();
}

ImageUpload::ImageUpload(SDL_Renderer* renderer, int w, int h, const void* pixels, int pitch)
    : w_(w), h_(h), pitch_(pitch), rows_(static_cast<const unsigned char*>(pixels)) {
  const bool software = isSoftwareRenderer(renderer);
  const int access = software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
  texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, w, h);
  if (texture_ == nullptr || w <= 0 || h <= 0) {
    done_ = h_;
    return;
  }
  first_ = *static_cast<const std::uint32_t*>(pixels);
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  // The GPU stretches an image to every size it is drawn at: smoothly, as the software
  // renderer's pre-scaled copies are.
  if (!software) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

ImageUpload::~ImageUpload() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
}

bool ImageUpload::uploadWhile(const std::function<bool()>& more) {
  const int band = std::max(1, kBandBytes / std::max(1, w_ * 4));
  while (done_ < h_) {
    const int rows = std::min(band, h_ - done_);
    const unsigned char* from = rows_ + static_cast<std::ptrdiff_t>(done_) * pitch_;
    const SDL_Rect part{0, done_, w_, rows};
    SDL_UpdateTexture(texture_, &part, from, pitch_);
    noteFill(from, w_, rows, pitch_, first_, alphas_, same_);
    done_ += rows;
    if (done_ < h_ && !more()) return false;
  }
  return true;
}

SDL_Texture* ImageUpload::take() {
  SDL_Texture* t = std::exchange(texture_, nullptr);
  if (t == nullptr || w_ <= 0 || h_ <= 0) return t;
  if ((alphas_ & 0xFF000000u) == 0xFF000000u) {
    SDL_SetTextureUserData(t, &opaqueMark);
  } else if (same_) {
    SDL_SetTextureUserData(t, &oneColourMark);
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
