// The driver's way to dress the current look without touching the screen: the same garment
// rules and globals as a tap on an item, without animations, coins or locks.
#pragma once

// Puts item `item` on in category `category` through the garment rules, as the play screen
// would, and tells the play screen's dress listener. False for a category or item out of
// range; nothing changes then.
bool dressItem(int category, int item);
