// A full-screen layer placed by its lower-left corner that scales about its centre, the way the
// screens' content layers and pop-ups grow and shrink: the layer's anchor is its centre, and
// its position is the corner's place plus half the visible area.
//
//   {fullScreenLayerRow("box pop-up", {GameLayerPositionX, GameLayerPositionY}, 0.f, 200)}
//   popup->runAction(act::moveTo(0.5, fullScreenLayerPosition({GLX, GLY + 1000})));
#pragma once

#include <string>

#include "app/node_table.h"
#include "engine/geometry.h"

// Where the centre of a full-screen layer whose unscaled corner is at `corner` sits.
[[nodiscard]] engine::Vec2 fullScreenLayerPosition(engine::Vec2 corner);
// The node row of such a layer: no image, the visible area's size, anchor at its centre.
[[nodiscard]] NodeRow fullScreenLayerRow(std::string name, engine::Vec2 corner, float scale = 1.f,
                                         int z = 0, std::string parent = {});
