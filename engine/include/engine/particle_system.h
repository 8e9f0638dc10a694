// Particle effects loaded from particle-designer ".plist" files: gravity and radial emitters.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

struct ColorF {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
};

// Everything a ".plist" effect file says, with the file format's defaults.
struct ParticleConfig {
  int maxParticles = 0;
  float emissionRate = 0.f;  // particles per second
  float duration = -1.f;     // -1: emits for ever
  int emitterType = 0;       // 0 gravity, 1 radial
  float lifespan = 0.f, lifespanVariance = 0.f;
  float angle = 0.f, angleVariance = 0.f;
  Vec2 sourcePosition, sourcePositionVariance;
  float startSize = 0.f, startSizeVariance = 0.f;
  float finishSize = -1.f, finishSizeVariance = 0.f;
  float rotationStart = 0.f, rotationStartVariance = 0.f;
  float rotationEnd = 0.f, rotationEndVariance = 0.f;
  ColorF startColor, startColorVariance{0, 0, 0, 0}, finishColor, finishColorVariance{0, 0, 0, 0};
  int blendSource = 770, blendDestination = 771;
  // Gravity mode.
  Vec2 gravity;
  float speed = 0.f, speedVariance = 0.f;
  float radialAccel = 0.f, radialAccelVariance = 0.f;
  float tangentialAccel = 0.f, tangentialAccelVariance = 0.f;
  // Radial mode.
  float maxRadius = 0.f, maxRadiusVariance = 0.f;
  float minRadius = 0.f, minRadiusVariance = 0.f;
  float rotatePerSecond = 0.f, rotatePerSecondVariance = 0.f;
  int positionType = 0;
  // The texture: a file next to the plist, or an embedded PNG decoded to `texturePng`.
  std::string textureFileName;
  std::vector<unsigned char> texturePng;
  // Key that identifies the texture: the resolved file path, or a hash of the embedded bytes.
  std::string textureKey;
};

inline constexpr int kMaxParticlePool = 5000;
inline constexpr std::size_t kMaxEmbeddedTextureBytes = 4u << 20;

// Parses plist text. Answers nothing (and logs one line naming `sourceName`) for a hostile or
// broken file: bad XML, a wrong root, NaN or absurd numbers, an oversized embedded texture.
[[nodiscard]] std::optional<ParticleConfig> parseParticlePlist(std::string_view xml,
                                                               std::string_view sourceName);
// parseParticlePlist() with the line it logs handed back instead (empty when it logs none).
struct PlistRead {
  std::optional<ParticleConfig> config;
  std::string line;
};
[[nodiscard]] PlistRead readParticlePlist(std::string_view xml, std::string_view sourceName);

struct Particle {
  Vec2 pos;            // emitter space, relative to the emitter at the particle's birth
  Vec2 startPos;       // the emitter at birth: world (free) or parent (relative) position
  ColorF color, deltaColor;
  float size = 0.f, deltaSize = 0.f;
  float rotation = 0.f, deltaRotation = 0.f;
  float timeToLive = 0.f;
  // Gravity mode.
  Vec2 dir;
  float radialAccel = 0.f, tangentialAccel = 0.f;
  // Radial mode; `angle` in radians around the emitter.
  float angle = 0.f, degreesPerSecond = 0.f, radius = 0.f, deltaRadius = 0.f;
};

class ParticleSystem : public Node {
 public:
  // Loads the file through the asset catalog. A missing or hostile file gives an empty,
  // stopped system and one log line.
  [[nodiscard]] static std::shared_ptr<ParticleSystem> create(const std::string& plistFile);
  // The content's particle files read and parsed ahead of need while `more()` answers true
  // (one file at least), so a screen's effects are made without reading their files: those
  // the asset catalog's look-up ahead has walked past (AssetCatalog::lookUpAhead). Reports
  // nothing (create() does what a file's reading would). True once all of them are read.
  static bool readAhead(const std::function<bool()>& more);
  // A rate of 0 here means "maxParticles / lifespan"; the pool is capped at kMaxParticlePool.
  [[nodiscard]] static std::shared_ptr<ParticleSystem> createWithConfig(ParticleConfig config);
  ParticleSystem();
  [[nodiscard]] NodeKind kind() const override { return NodeKind::Particles; }

  [[nodiscard]] const ParticleConfig& config() const { return config_; }
  [[nodiscard]] const std::string& getFileName() const { return fileName_; }
  [[nodiscard]] bool isLoaded() const { return loaded_; }
  // Emission: a running system emits at its rate until its duration ends.
  void start();
  void stop();  // no new particles; live ones finish their lives
  void resetSystem();  // clears live particles and starts again
  [[nodiscard]] bool isActive() const { return active_; }
  [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }
  [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
  // Where to draw `p`, in this node's space, honouring the position type: free particles stay
  // where they were born in the world when the emitter moves, relative ones stay in the
  // parent, grouped ones move with the emitter.
  [[nodiscard]] Vec2 particlePosition(const Particle& p) const;
  // Removes the system from its parent once it has stopped and its last particle has died.
  void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
  void setDuration(float seconds) { config_.duration = seconds; }
  // Advances the simulation; called by the system's own per-frame schedule.
  void update(float dt);
  void onEnter() override;
  void onExit() override;

 private:
  void load(ParticleConfig config);
  void emitOne();
  void advance(Particle& p, float dt) const;
  ParticleConfig config_;
  std::string fileName_;
  bool loaded_ = false;
  bool active_ = false;
  bool autoRemove_ = false;
  bool finished_ = false;  // auto-removal requested
  float elapsed_ = 0.f;
  float emitCounter_ = 0.f;
  std::vector<Particle> particles_;
};

}  // namespace engine
