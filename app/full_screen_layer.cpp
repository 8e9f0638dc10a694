/*
 * Works out centre positions and node rows for full-screen layers, reading the director's visible
 * size at each call.
 */
#include "app/full_screen_layer.h"

#include "engine/director.h"

engine::Vec2 fullScreenLayerPosition(engine::Vec2 corner) {
  const engine::Size visible = engine::Director::getInstance().getVisibleSize();
  // With 640 x 1136 visible, corner (0, 0) gives (320, 568).
  return {corner.x + visible.width * 0.5f, corner.y + visible.height * 0.5f};
}

NodeRow fullScreenLayerRow(std::string name, engine::Vec2 corner, float scale, int z,
                           std::string parent) {
  return {.name = std::move(name), .parent = std::move(parent),
          .position = fullScreenLayerPosition(corner), .scale = scale, .z = z,
          .anchor = {0.5f, 0.5f}};
}
