// The screen that shows the look being dressed hears of items put on from outside it (the
// driver's `dress`), to redraw what changed.
#pragma once

#include <functional>

#include "play/garment_rules.h"

// A screen that shows the look being dressed (the play screen) registers here to redraw its
// layers (applyLayerChanges; the backdrop's change is its background image) and to update its
// own state for the item put on; it clears the listener (an empty function) when it goes away.
// One listener at a time: a new one replaces the old. Told after the globals are written.
using DressListener = std::function<void(int category, int item, const WearResult& result)>;
void setDressListener(DressListener listener);

// Tells the registered screen (if any) that `item` went on in `category` with `result`, after
// the globals hold it: what the driver's `dress` does after wearing, for callers that wear by
// other paths too.
void notifyDressListener(int category, int item, const WearResult& result);
