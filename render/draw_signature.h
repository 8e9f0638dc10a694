// What one item of a frame's draw list looks like on screen, as bytes: two items with equal
// bytes draw the same pixels. The renderer compares them frame to frame to know which part of
// the picture it may keep instead of drawing it again.
#pragma once

#include <string>

#include "engine/draw_list.h"

namespace rendering {

// Appends the item's bytes to `out`, led by their length, so a run of items compares as one
// string: everything the renderer reads to draw it (its node, place, tint, opacity and the
// node's own look: image, text and style, bar part, stencil).
void appendSignature(const engine::DrawItem& item, std::string& out);

}  // namespace rendering
