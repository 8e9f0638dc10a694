// The scale factors belong to the game base now (the loading screens use them too); this name
// stays for the battle screens that include it.
#pragma once

#include "app/scale_factors.h"
