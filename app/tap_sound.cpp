#include "app/tap_sound.h"

#include <string>

#include "engine/random.h"
#include "engine/services.h"

namespace {

void playOnce(const std::string& file) {
  engine::services().audio().playEffect(file, false, 1.f, 0.f, 1.f);
}

}  // namespace

void tapSound() {
  const int n = engine::rng().uniform(1, 4);
  playOnce("BtnSound_" + std::to_string(n) + ".mp3");
}

void tapSound1() {
  const int n = engine::rng().uniform(1, 10);
  playOnce("TapSFX" + std::to_string(n) + ".mp3");
}
