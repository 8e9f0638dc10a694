// Game time in fixed frames over real time: real time accumulates, and every whole frame of it
// is owed to the game. Frames are the same 1/60 s steps the driver takes, so what the window
// plays, a recording replays exactly.
#pragma once

namespace desktop {

class FrameClock {
 public:
  // `maxFrames`: at most this many frames at once; time owed beyond them is dropped, so a
  // stalled window slows the game instead of racing it afterwards.
  explicit FrameClock(double frameSeconds = 1.0 / 60.0, int maxFrames = 5)
      : step_(frameSeconds), max_(maxFrames) {}
  // `realSeconds` passed since the last call; answers the frames to step now.
  int advance(double realSeconds);
  // Forgets the time owed (the game was away, in the background).
  void reset() { owed_ = 0.0; }

 private:
  double step_;
  int max_;
  double owed_ = 0.0;
};

}  // namespace desktop
