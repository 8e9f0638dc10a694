// A frame's SDL calls drawn on several cores. The output's rows are cut into horizontal bands,
// each drawn by one thread through its own surface over the output's pixels and its own
// software renderer, clipped to its rows: no two threads write the same pixel or use the same
// SDL object, so the picture does not depend on which thread runs when.
//
// A band puts in its rows exactly what drawing the whole frame at once puts there: a 1:1 copy
// is the same blit from the texture's own pixels (each band reads them through a surface of
// its own, so no image is held twice), fills and plain triangles go through the band's renderer
// with the frame's viewport. What a band cannot draw that way (a scaled copy, a textured
// triangle, a texture whose pixels cannot be read) is drawn by the frame's own renderer in its
// place in the order, between banded runs. A turned copy is drawn into the band's rows by
// render/turned_copy.h, as it is when the frame is drawn in one piece. Bands are cut so each holds about as many pixels to
// draw, and the threads take them as they come free.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "render/readable_texture.h"
#include "render/scene_renderer.h"

namespace rendering {

// Whether `renderer` draws straight into `output`'s pixels as they are: its own surface, of the
// same size, not into a texture and not scaled.
[[nodiscard]] bool rendersInto(SDL_Renderer* renderer, SDL_Surface* output);

class FrameBands {
 public:
  // `threads` threads draw, the caller's among them; with one, the frame is a single band drawn
  // on the caller's thread.
  explicit FrameBands(unsigned threads);
  ~FrameBands();
  FrameBands(const FrameBands&) = delete;
  FrameBands& operator=(const FrameBands&) = delete;

  [[nodiscard]] unsigned threads() const { return threads_; }

  // Draws `calls` in order, unclipped at the start, as `renderer` would with its viewport;
  // `output` is the surface the renderer draws into. A renderer drawing into a texture or
  // scaled, or an output of another size, gets the calls drawn in one piece. The renderer's
  // clip afterwards is the last one the calls set.
  void draw(SDL_Renderer* renderer, SDL_Surface* output, const std::vector<RecordedCall>& calls);

 private:
  struct Band;
  class Workers;
  struct Run {
    std::size_t begin = 0, end = 0;
    std::optional<SDL_Rect> clip;  // in force at `begin`
  };

  void drawBanded(const Run& run);
  void drawBand(Band& band, const Run& run);
  void cutBands(const Run& run);
  bool fitBands(SDL_Surface* output);
  [[nodiscard]] const std::optional<TexturePixels>& readable(SDL_Texture* t);
  [[nodiscard]] bool bandable(const RecordedCall& c);
  void prepareViews(const Run& run);

  unsigned threads_;
  std::unique_ptr<Workers> workers_;
  std::vector<std::unique_ptr<Band>> bands_;
  // The output the bands' surfaces are over.
  void* outPixels_ = nullptr;
  int outW_ = 0, outH_ = 0, outPitch_ = 0;
  Uint32 outFormat_ = 0;
  // Of the current draw.
  SDL_Renderer* renderer_ = nullptr;
  const std::vector<RecordedCall>* calls_ = nullptr;
  SDL_Rect viewport_{};
  std::unordered_map<SDL_Texture*, std::optional<TexturePixels>> readable_;
  std::vector<std::int64_t> rowCost_;
  std::uint64_t draws_ = 0;
  SDL_Surface* output_ = nullptr;
};

}  // namespace rendering
