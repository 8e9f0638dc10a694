// The process-wide state of the engine: director, services, seeded random generator and the
// registry of named game globals. Tests and the driver's `relaunch` start from a fresh one.
#pragma once

namespace engine {

// Drops every scene, action, schedule and listener, clears the global registry's values back to
// their registered initial values and re-seeds the random generator. Services stay installed.
void resetProcessState();

}  // namespace engine
