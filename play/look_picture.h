// The picture of a look: the girl as she stands at the end of a dressing, in the one layer order
// of the character builder, framed as the play screen's whole-figure view on her backdrop (or
// on nothing, for a transparent ground), at twice the design size. The front ends draw it with
// the game's renderer and write the look's code into the picture under kLookPictureKeyword.
#pragma once

#include <memory>

#include "engine/geometry.h"
#include "engine/node.h"
#include "play/look_dressing.h"

// The PNG text chunk that carries the look's code.
inline constexpr const char* kLookPictureKeyword = "wardrobe-look";
// The picture shows the design area, 640 x 1136 units, at 2 pixels a unit.
inline constexpr int kLookPictureWidth = 1280;
inline constexpr int kLookPictureHeight = 2272;
[[nodiscard]] engine::Size lookPictureWorld();

enum class LookGround { Backdrop, Transparent };

// A tree of its own (not attached to a scene): the backdrop of category 12 unless `ground` is
// transparent, and the girl dressed as `items` (dressed from a new play screen with nothing
// locked) showing the look the results screen would show.
[[nodiscard]] std::shared_ptr<engine::Node> buildLookPicture(const LookItems& items,
                                                             LookGround ground = LookGround::Backdrop);
