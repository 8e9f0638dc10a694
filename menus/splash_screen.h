// The branded intro: a backdrop, a title that drops in, sparkles and an icon that jumps, then
// the main menu about 6.05 s after building. Taps change nothing; no screen opens it.
#pragma once

#include "app/game_screen.h"
#include "app/node_table.h"

namespace engine {
class ParticleSystem;
}

class SplashScreen : public Screen<SplashScreen> {
 public:
  static constexpr const char* kClassName = "SplashScreen";
  bool init();
  // Despite its name, only the last wait: 3.0 s, then CallMethod once 1.0 s later.
  void setPackageName();
  // Leaves for the main menu.
  void CallMethod();
  [[nodiscard]] nlohmann::json screenFields() const override;

 private:
  void startIntro();
  void jumpIcon();
  // (vx x, vy y): the design position spread over the whole visible area.
  [[nodiscard]] engine::Vec2 at(float x, float y) const;

  float vx_ = 1.f;
  float vy_ = 1.f;
  NodeSet nodes_;
  engine::ParticleSystem* sparkles_[2] = {nullptr, nullptr};
  bool sparklesStarted_ = false;
  // CallMethod is scheduled.
  bool waitingForMenu_ = false;
};
