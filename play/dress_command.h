// The driver's way to dress the current look without touching the screen: the same garment
// rules and globals as a tap on an item, without animations, coins or locks.
#pragma once

#include <functional>

#include "play/garment_rules.h"

// Puts item `item` on in category `category` through the garment rules, as the play screen
// would. False for a category or item out of range; nothing changes then.
bool dressItem(int category, int item);

// A screen that shows the look being dressed (the play screen) registers here to redraw its
// layers (applyLayerChanges; the backdrop's change is its background image) and to update its
// own state for the item put on; it clears the listener (an empty function) when it goes away.
// One listener at a time: a new one replaces the old. Called after the globals are written.
using DressListener = std::function<void(int category, int item, const WearResult& result)>;
void setDressListener(DressListener listener);

// Tells the registered screen (if any) that `item` went on in `category` with `result`, after
// the globals hold it: what dressItem does after wearing, for callers that wear by other paths.
void notifyDressListener(int category, int item, const WearResult& result);
