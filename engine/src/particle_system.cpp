#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "engine/actions.h"
#include "engine/debug_log.h"
#include "engine/random.h"
#include "engine/services.h"

namespace engine {
namespace {

// A plist this large is no particle effect (the largest allowed texture block, base64-encoded,
// is about 5.6 MB); refusing it early avoids reading it all into memory.
constexpr std::uintmax_t kMaxPlistFileBytes = 16u << 20;

const std::string kUpdateKey = "particles.update";

float spread(float base, float variance) { return base + variance * rng().uniformReal(-1.f, 1.f); }

float unitClamp(float v) { return std::clamp(v, 0.f, 1.f); }

ColorF spreadColor(const ColorF& base, const ColorF& variance) {
  // Drawn in a fixed order (r, g, b, a) so a seed always gives the same particle.
  const float r = unitClamp(spread(base.r, variance.r));
  const float g = unitClamp(spread(base.g, variance.g));
  const float b = unitClamp(spread(base.b, variance.b));
  const float a = unitClamp(spread(base.a, variance.a));
  return {r, g, b, a};
}

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.f;

// The texture named by the file is relative to the plist's own folder.
std::string siblingPath(const std::string& plistFile, const std::string& name) {
  const auto slash = plistFile.find_last_of('/');
  if (slash == std::string::npos) return name;
  return plistFile.substr(0, slash + 1) + name;
}

// A particle file as read and parsed, kept with the asset catalog: the effect, or nothing, and
// the line its reading logs.
struct ReadParticles {
  std::optional<ParticleConfig> config;
  std::string line;
};

std::string keptKey(const std::string& plistFile) { return "particles:" + plistFile; }

// The file read and parsed, its texture found beside it; nothing, with the line to log, when it
// is missing, too large or unreadable (not kept: the next effect of it looks again).
std::shared_ptr<const ReadParticles> readParticleFile(const std::string& plistFile,
                                                      std::string& why) {
  const auto& assets = services().assets();
  const auto path = assets.resolve(plistFile);
  if (!path) {
    why = "Particle file \"" + plistFile + "\" is missing";
    return nullptr;
  }
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(*path, ec);
  if (!ec && bytes > kMaxPlistFileBytes) {
    why = "Particle file \"" + plistFile + "\" skipped: too large";
    return nullptr;
  }
  const auto text = ec ? std::nullopt : assets.readFile(plistFile);
  if (!text) {
    why = "Particle file \"" + plistFile + "\" is unreadable";
    return nullptr;
  }
  PlistRead read = readParticlePlist(*text, plistFile);
  if (read.config && read.config->texturePng.empty() && !read.config->textureFileName.empty()) {
    read.config->textureFileName = siblingPath(plistFile, read.config->textureFileName);
    // A missing texture still runs the effect; the renderer simply has no image to draw.
    read.config->textureKey = assets.resolve(read.config->textureFileName).value_or(std::string());
  }
  auto made = std::make_shared<const ReadParticles>(ReadParticles{std::move(read.config), std::move(read.line)});
  assets.keep(keptKey(plistFile), made);
  return made;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistFile) {
  auto system = make<ParticleSystem>();
  system->fileName_ = plistFile;
  // A file read before (by an earlier effect, or ahead of need) is not read again; what its
  // reading said is said again.
  auto read = std::static_pointer_cast<const ReadParticles>(services().assets().kept(keptKey(plistFile)));
  std::string why;
  if (!read) read = readParticleFile(plistFile, why);
  if (!read) {
    debugLog(why);
    return system;
  }
  if (!read->line.empty()) debugLog(read->line);
  // The reader already derived the rate where the file gave none; an explicit 0 stays 0.
  if (read->config) system->load(*read->config);
  return system;
}

bool ParticleSystem::readAhead(const std::function<bool()>& more) {
  const auto& assets = services().assets();
  bool readOne = false;
  for (const std::string& name : assets.otherFilesSeen()) {
    if (!name.ends_with(".plist") || assets.kept(keptKey(name))) continue;
    if (readOne && !more()) return false;
    std::string ignored;
    (void)readParticleFile(name, ignored);
    readOne = true;
  }
  return true;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config) {
  auto system = make<ParticleSystem>();
  if (!(config.emissionRate > 0.f) && config.lifespan > 0.f) {
    config.emissionRate = static_cast<float>(config.maxParticles) / config.lifespan;
  }
  system->load(std::move(config));
  return system;
}

void ParticleSystem::load(ParticleConfig config) {
  config_ = std::move(config);
  // Configs built in code get the same limits as files.
  config_.maxParticles = std::clamp(config_.maxParticles, 0, kMaxParticlePool);
  if (!(config_.lifespan >= 0.f)) config_.lifespan = 0.f;
  if (!std::isfinite(config_.emissionRate)) config_.emissionRate = 0.f;
  loaded_ = true;
  particles_.clear();
  start();
}

void ParticleSystem::start() {
  if (!loaded_) return;  // an empty system stays stopped
  active_ = true;
  elapsed_ = 0.f;
  emitCounter_ = 0.f;
}

void ParticleSystem::stop() {
  active_ = false;
  emitCounter_ = 0.f;
}

void ParticleSystem::resetSystem() {
  particles_.clear();
  finished_ = false;
  start();
}

Vec2 ParticleSystem::particlePosition(const Particle& p) const {
  switch (config_.positionType) {
    case 0:
      return convertToNodeSpace(p.startPos) + p.pos;
    case 1:
      return p.pos + p.startPos - getPosition();
    default:
      return p.pos;
  }
}

void ParticleSystem::emitOne() {
  const ParticleConfig& c = config_;
  Particle p;
  // The order of draws is fixed: with one seed, the same file always gives the same effect.
  const float life = std::max(0.f, spread(c.lifespan, c.lifespanVariance));
  const float px = spread(c.sourcePosition.x, c.sourcePositionVariance.x);
  const float py = spread(c.sourcePosition.y, c.sourcePositionVariance.y);
  p.pos = {px, py};
  p.color = spreadColor(c.startColor, c.startColorVariance);
  const ColorF end = spreadColor(c.finishColor, c.finishColorVariance);
  p.size = std::max(0.f, spread(c.startSize, c.startSizeVariance));
  float endSize = p.size;
  if (c.finishSize != -1.f) endSize = std::max(0.f, spread(c.finishSize, c.finishSizeVariance));
  p.rotation = spread(c.rotationStart, c.rotationStartVariance);
  const float endRotation = spread(c.rotationEnd, c.rotationEndVariance);
  const float angle = spread(c.angle, c.angleVariance) * kDegToRad;
  if (c.emitterType == 1) {
    const float startRadius = spread(c.maxRadius, c.maxRadiusVariance);
    const float endRadius = spread(c.minRadius, c.minRadiusVariance);
    p.radius = startRadius;
    p.angle = angle;
    p.degreesPerSecond = spread(c.rotatePerSecond, c.rotatePerSecondVariance);
    p.deltaRadius = life > 0.f ? (endRadius - startRadius) / life : 0.f;
    p.pos = c.sourcePosition + Vec2(std::cos(angle), std::sin(angle)) * startRadius;
  } else {
    const float speed = spread(c.speed, c.speedVariance);
    p.dir = Vec2(std::cos(angle), std::sin(angle)) * speed;
    p.radialAccel = spread(c.radialAccel, c.radialAccelVariance);
    p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVariance);
  }
  p.timeToLive = life;
  if (life <= 0.f) return;  // born without life: not added, but it used its turn in the rhythm
  const float inv = 1.f / life;
  p.deltaColor = {(end.r - p.color.r) * inv, (end.g - p.color.g) * inv, (end.b - p.color.b) * inv,
                  (end.a - p.color.a) * inv};
  p.deltaSize = (endSize - p.size) * inv;
  p.deltaRotation = (endRotation - p.rotation) * inv;
  // Where the emitter was at birth: free particles stay in the world, relative ones in the
  // parent, grouped ones move with the emitter.
  if (c.positionType == 0) {
    p.startPos = convertToWorldSpace(Vec2());
  } else if (c.positionType == 1) {
    p.startPos = getPosition();
  }
  particles_.push_back(p);
}

void ParticleSystem::advance(Particle& p, float dt) const {
  const ParticleConfig& c = config_;
  if (c.emitterType == 1) {
    p.angle += p.degreesPerSecond * kDegToRad * dt;
    p.radius += p.deltaRadius * dt;
    p.pos = c.sourcePosition + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
  } else {
    // Radial and tangential accelerations act relative to the spawn box's centre.
    const Vec2 offset = p.pos - c.sourcePosition;
    const float len = std::sqrt(offset.x * offset.x + offset.y * offset.y);
    Vec2 radial;
    if (len > 0.f) radial = offset * (1.f / len);
    const Vec2 tangential(-radial.y, radial.x);
    const Vec2 accel = c.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
    p.dir = p.dir + accel * dt;
    p.pos = p.pos + p.dir * dt;
  }
  p.color.r = unitClamp(p.color.r + p.deltaColor.r * dt);
  p.color.g = unitClamp(p.color.g + p.deltaColor.g * dt);
  p.color.b = unitClamp(p.color.b + p.deltaColor.b * dt);
  p.color.a = unitClamp(p.color.a + p.deltaColor.a * dt);
  p.size = std::max(0.f, p.size + p.deltaSize * dt);
  p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
  if (!loaded_ || !(dt > 0.f)) return;
  if (active_ && config_.emissionRate > 0.f) {
    const float interval = 1.f / config_.emissionRate;
    const auto cap = static_cast<std::size_t>(config_.maxParticles);
    if (particles_.size() < cap) emitCounter_ += dt;
    // Each emitted particle fills a slot, so the loop runs at most `cap` times.
    while (particles_.size() < cap && emitCounter_ >= interval) {
      emitCounter_ -= interval;
      emitOne();
    }
    // A full pool keeps no debt: emission resumes at its rate, not in a burst.
    if (particles_.size() >= cap) emitCounter_ = 0.f;
    elapsed_ += dt;
    if (config_.duration >= 0.f && elapsed_ >= config_.duration) stop();
  }

  // Age, then drop the dead by swapping in the last one (draw order is not kept; the renderer
  // blends particles of one system alike).
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0.f) {
      advance(p, dt);
      ++i;
    } else {
      p = particles_.back();
      particles_.pop_back();
    }
  }

  if (!active_ && particles_.empty() && autoRemove_ && !finished_ && getParent()) {
    finished_ = true;
    // Removed by an action, after this frame's schedule has returned.
    runAction(act::removeSelf());
  }
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  schedule([this](float dt) { update(dt); }, kUpdateKey, 0.f);
}

void ParticleSystem::onExit() {
  unschedule(kUpdateKey);
  Node::onExit();
}

}  // namespace engine
