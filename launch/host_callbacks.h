// The host's and the cross-promotion SDK's callbacks into the game, registered with
// engine::hostCallbacks() at every launch. Arguments arrive as text; a callback whose arguments
// cannot be read as the numbers it expects is ignored.
#pragma once

void registerHostCallbacks();
