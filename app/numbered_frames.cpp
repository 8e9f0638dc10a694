#include "app/numbered_frames.h"

#include <cstdio>

engine::act::Animation numberedFrames(const char* pattern, int first, int last,
                                      double delayPerFrame) {
  engine::act::Animation a;
  a.delayPerFrame = delayPerFrame;
  for (int i = first; i <= last; ++i) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, i);
    a.frames.emplace_back(name);
  }
  return a;
}
