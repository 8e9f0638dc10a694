// Particle effect files are outside input: any bytes must parse or be refused without a crash,
// a leak or an unbounded allocation, and whatever parses must simulate safely.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/debug_log.h"
#include "engine/particle_system.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view xml(reinterpret_cast<const char*>(data), data ? size : 0);
  if (auto config = engine::parseParticlePlist(xml, "fuzz.plist")) {
    auto system = engine::ParticleSystem::createWithConfig(std::move(*config));
    // Two seconds of frames, then a restart: emission, ageing and the pool cap all run.
    for (int frame = 0; frame < 120; ++frame) system->update(1.f / 60.f);
    system->resetSystem();
    for (int frame = 0; frame < 10; ++frame) system->update(1.f / 60.f);
  }
  engine::clearDebugLog();
  return 0;
}
