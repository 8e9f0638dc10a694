#include "launch/fresh_process.h"

#include "ads/ad_globals.h"
#include "app/game_globals.h"
#include "engine/process_state.h"
#include "engine/random.h"

void startFreshProcess(std::uint64_t seed) {
  // Registered before the reset, so the registry keeps the globals' initial values.
  registerGameGlobals();
  registerAdGlobals();
  engine::resetProcessState();
  engine::rng().seed(seed);
}
