// Where one pass of the window game's loop spent its time, for finding what makes a slow frame
// slow: the game's step, decoding the frame's pictures, drawing (the tree walk and the SDL
// calls), presenting (the renderer's queue of draws run through the GPU calls, then shown) and
// decoding ahead with what is left. Timed only when a clock is given (the browser's `?test`);
// without one nothing is read.
#pragma once

#include <functional>

namespace desktop {

struct FramePhases {
  double stepMs = 0;
  double prepareMs = 0;
  double drawMs = 0;
  double presentMs = 0;
  double aheadMs = 0;
};

class PhaseTimer {
 public:
  // `nowMs`: the clock the phases are read on, in milliseconds; empty turns the timing off.
  void use(std::function<double()> nowMs) { nowMs_ = std::move(nowMs); }
  [[nodiscard]] bool on() const { return static_cast<bool>(nowMs_); }

  // A pass starts: its phases start from zero.
  void start() {
    phases_ = {};
    if (on()) at_ = nowMs_();
  }
  // The time since the last mark goes to `phase` (a member of FramePhases).
  void mark(double FramePhases::*phase) {
    if (!on()) return;
    const double now = nowMs_();
    phases_.*phase += now - at_;
    at_ = now;
  }
  [[nodiscard]] const FramePhases& last() const { return phases_; }

 private:
  std::function<double()> nowMs_;
  FramePhases phases_;
  double at_ = 0;
};

}  // namespace desktop
