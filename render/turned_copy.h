// A copy turned about its centre, drawn straight into the output's pixels. SDL's software
// renderer turns the whole image into a new surface every time before blending it, which for
// the results screen's swinging spotlight is most of the frame; here each output pixel takes
// the nearest texel of the unturned image (as SDL's does) and is blended where it lies, row by
// row, so any rows can be drawn alone and a band of the output draws only its own share.
#pragma once

#include <SDL.h>

#include "render/readable_texture.h"
#include "render/scene_renderer.h"

namespace rendering {

// Whether turned copies from `src` can be drawn into `target` this way (32-bit pixels, the
// source with alpha).
[[nodiscard]] bool canDrawTurned(const SDL_Surface& target, const TexturePixels& src);

// Draws the CopyTurned call `c` from `src` into `target` within `clip` (target pixels; the
// call's coordinates are `origin` away from the target's corner), blended as SDL blends a
// copy with the call's tint, alpha and blend mode.
void drawTurnedCopy(SDL_Surface& target, const SDL_Rect& clip, SDL_Point origin,
                    const TexturePixels& src, const RecordedCall& c);

}  // namespace rendering
