// The application object the platform notifies at launch and at background and foreground.
#pragma once

namespace engine {
class Node;
}

class GameApplication {
 public:
  // Fits the design to the window, seeds and loads the saved state and runs the first scene.
  // The window size must be set on the director (setFrameSize) before.
  bool applicationDidFinishLaunching();
  void applicationDidEnterBackground();
  void applicationWillEnterForeground();
  // Ends the audio player.
  ~GameApplication();

  static void GetBannerHeight(engine::Node* layer);
  static void setMusicStatus(float on);
  static void setSoundStatus(float on);
};
