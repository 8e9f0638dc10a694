// Flip-book frames named by a printf pattern over a range: "Loading_Img_%d.png" from 1 to 4.
#pragma once

#include "engine/actions.h"

[[nodiscard]] engine::act::Animation numberedFrames(const char* pattern, int first, int last,
                                                    double delayPerFrame);
