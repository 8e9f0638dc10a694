/*
 * Expands a file-name pattern into an animation's frame list, one name per number.
 */
#include "app/numbered_frames.h"

#include "app/file_name_format.h"

engine::act::Animation numberedFrames(const char* pattern, int first, int last,
                                      double delayPerFrame) {
  engine::act::Animation a;
  a.delayPerFrame = delayPerFrame;
  // Both ends are included, so 1 to 4 gives four frames; a `last` below `first` gives none.
  for (int i = first; i <= last; ++i) a.frames.push_back(formatFileName(pattern, i));
  return a;
}
