// NativeBridge: the host's network test and quit dialog, and the banner squeeze of the running
// screen.
#include <cmath>

#include "app/host_classes.h"
#include "app/native_bridge.h"
#include "engine/actions.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/host_bridge.h"

namespace {

// Tag of the squeeze action on the running scene, so a newer squeeze replaces an older one.
constexpr int kSqueezeActionTag = 0x5C41E;
constexpr double kSqueezeSeconds = 1.0;

// Sanitized on reading too: a missing key reads 0, which would flatten the screen, and becomes 1
// here.
float savedAdScale() { return sanitizeAdScale(NativeBridge::GetUserDefaultFloat("AdScale")); }

}  // namespace

float sanitizeAdScale(float scale) {
  // NaN fails both comparisons, so it needs the isfinite test. 0.9 passes unchanged; 0 and 1.2
  // give 1.
  if (!std::isfinite(scale) || scale <= 0.f || scale > 1.f) return 1.f;
  return scale;
}

bool NativeBridge::isInternetConnected() {
  return engine::hostCallBool(kHostActivityClass, "NetworkisConnected", "()Z");
}

void NativeBridge::ExitGame() {
  engine::hostCallVoid(kHostActivityClass, "AlertDialougeBox", "(I)V", {0});
}

void NativeBridge::GameAdsScaleSet(float scale, int tag) {
  scale = sanitizeAdScale(scale);
  const float current = GetUserDefaultFloat("AdScale");
  engine::debugLogf("Cur View Scale %f", static_cast<double>(current));
  // A repeated report of the same scale ends here, without a write or a restarted squeeze. On an
  // empty store the current value is 0, so even a first report of 1 gets saved.
  if (current == scale) return;
  // Saved before the reset, which takes its target from the store and not from an argument.
  SetUserDefaultFloat("AdScale", scale);
  engine::debugLogf("set View Scale %f = %d", static_cast<double>(scale), tag);
  resetGameAdsScale();
}

void NativeBridge::resetGameAdsScale() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (!scene) return;
  scene->stopActionByTag(kSqueezeActionTag);
  // Only the y axis is squeezed; x goes to 1.
  auto squeeze = engine::act::scaleTo(kSqueezeSeconds, 1.f, savedAdScale());
  squeeze->setTag(kSqueezeActionTag);
  scene->runAction(std::move(squeeze));
}

void NativeBridge::applyAdScaleNow() {
  engine::Scene* scene = engine::Director::getInstance().getRunningScene();
  if (!scene) return;
  // A squeeze still running would overwrite the scale set below.
  scene->stopActionByTag(kSqueezeActionTag);
  scene->setScale(1.f, savedAdScale());
}
