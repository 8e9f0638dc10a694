#include "engine/process_state.h"

#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/globals_registry.h"
#include "engine/host_bridge.h"
#include "engine/random.h"

namespace engine {

void resetProcessState() {
  Director::getInstance().reset();
  globals().resetAll();
  hostCallbacks().clear();
  // Last, so lines logged while the old scenes went away do not leak into the fresh state.
  clearDebugLog();
  rng().seed(rng().seedValue());
}

}  // namespace engine
