#include "desktop/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace desktop {

int FrameClock::advance(double realSeconds) {
  if (!(realSeconds > 0.0)) return 0;  // a clock that stood still or went back owes nothing
  owed_ += realSeconds;
  // A thousandth of a frame of tolerance, so 1/60 s measured as 0.016666 still makes its frame.
  const double frames = std::floor(owed_ / step_ + 1e-3);
  if (frames >= max_) {
    owed_ = 0.0;
    return max_;
  }
  owed_ = std::max(0.0, owed_ - frames * step_);
  return static_cast<int>(frames);
}

}  // namespace desktop
