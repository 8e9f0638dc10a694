// Draws one job's picture by its recipe name.
#pragma once

#include "canvas.h"
#include "manifest.h"

namespace contentgen {

Surface render(const Job& job, const Layout& layout);

// Recipe groups (each in its own file), used by render().
Surface renderCharacterPart(const Job& job, const Layout& layout);  // body, face, hands, items
Surface renderIcon(const Job& job, const Layout& layout);  // strip icons and category pictures
Surface renderUi(const Job& job);                          // buttons, panels, pop-ups...
Surface renderPortrait(const Job& job);                    // avatars, badges, menu girls

// Boxes, icons and texts a screen background carries ("boxes", "icons", "texts" in the params),
// in design units with the design centred in the surface.
void applyScreenOverlays(Surface& s, const nlohmann::json& params);

// A layer item drawn alone on its own box surface (the layer image).
Surface renderItemImage(const Layout& layout, int category, int item);

}  // namespace contentgen
