// The particle simulation: emission rate, duration and lifespans over game time, motion in both
// emitter types, the per-frame schedule, auto-removal, determinism and loading by file name.
#include <gtest/gtest.h>

#include <optional>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/debug_log.h"
#include "engine/particle_system.h"
#include "engine/random.h"
#include "engine/services.h"
#include "test_particle_fixtures.h"
#include "test_widget_scene.h"
#include "tools/common/temp_folder.h"

namespace engine {
namespace {

constexpr float kFrame = 1.f / 60.f;

void run(ParticleSystem& s, float seconds) {
  // Rounds to the nearest whole frame, so a product that lands just under a whole number in float
  // does not lose its last frame. 0.4 seconds is 24 updates.
  const int n = static_cast<int>(std::lround(seconds * 60.f));
  for (int i = 0; i < n; ++i) s.update(kFrame);
}

// A base config that stays clear of its own limits: 30 per second over a 10 second life is at most
// about 300 live particles in a pool of 1000. In runs of a second or two nothing dies and the cap
// is not reached unless a test changes these values.
ParticleConfig steadyEmitter() {
  ParticleConfig c;
  c.maxParticles = 1000;
  c.lifespan = 10.f;
  c.emissionRate = 30.f;
  c.startSize = 8.f;
  return c;
}

TEST(ParticleEmission, RateTimesTimeParticlesAreAlive) {
  struct Case {
    const char* name;
    int maxParticles;
    float lifespan, rate, seconds;
    std::size_t expected;
  };
  // The expected counts are 30 x 2 = 60, then (20 / 2) x 1 = 10 with the rate left at 0 so that it
  // is derived, then 100 x 1 cut to the pool of 5.
  const Case cases[] = {
      {"explicit rate", 1000, 10.f, 30.f, 2.f, 60},
      {"rate from max / lifespan", 20, 2.f, 0.f, 1.f, 10},
      {"pool cap holds", 5, 10.f, 100.f, 1.f, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ParticleConfig c = steadyEmitter();
    c.maxParticles = k.maxParticles;
    c.lifespan = k.lifespan;
    c.emissionRate = k.rate;
    auto s = ParticleSystem::createWithConfig(c);
    run(*s, k.seconds);
    // One particle of slack, since the last one may fall due just before or just after the final
    // frame.
    EXPECT_NEAR(static_cast<double>(s->particleCount()), static_cast<double>(k.expected), 1.0);
  }
}

// Half a second at 30 per second gives about 15 particles, the first born at the very start and
// the last near 0.5 s.
TEST(ParticleEmission, StopsAfterItsDurationAndLiveOnesDieAfterTheirLifespan) {
  ParticleConfig c = steadyEmitter();
  c.duration = 0.5f;
  c.lifespan = 1.f;
  auto s = ParticleSystem::createWithConfig(c);
  EXPECT_TRUE(s->isActive());
  run(*s, 0.5f);
  EXPECT_FALSE(s->isActive());
  const std::size_t emitted = s->particleCount();
  EXPECT_NEAR(static_cast<double>(emitted), 15.0, 1.0);
  // The clock now stands at 0.9 s, and the oldest particle is still younger than its lifespan of 1
  // s.
  run(*s, 0.4f);
  EXPECT_EQ(s->particleCount(), emitted) << "no new ones, none old enough to die";
  // At 1.6 s even a particle born at 0.5 s is past its end at 1.5 s.
  run(*s, 0.7f);
  EXPECT_EQ(s->particleCount(), 0u);
}

// stop() ends emission but leaves live particles alone: at 2 seconds the oldest is far from its 10
// second lifespan, so the count must not move. resetSystem() drops them all and also starts
// emission again after a stop, without a call to start().
TEST(ParticleEmission, StopResetAndStartControlEmission) {
  auto s = ParticleSystem::createWithConfig(steadyEmitter());
  run(*s, 1.f);
  s->stop();
  const std::size_t alive = s->particleCount();
  run(*s, 1.f);
  EXPECT_EQ(s->particleCount(), alive) << "stopped: live ones go on, none are added";
  s->resetSystem();
  EXPECT_EQ(s->particleCount(), 0u);
  EXPECT_TRUE(s->isActive());
  run(*s, 1.f);
  EXPECT_NEAR(static_cast<double>(s->particleCount()), 30.0, 1.0);
}

// 400 per second for 0.15 s is 60 particles, exactly the pool size. The last are born by 0.15 s
// and gone by 0.95 s, so the system is empty after one second. The restart has to set the elapsed
// time back to zero; otherwise the emitter would already be past its duration and add nothing.
TEST(ParticleEmission, ARestartedBurstEmitsItsAmountAgain) {
  ParticleConfig c = steadyEmitter();
  c.maxParticles = 60;
  c.emissionRate = 400.f;
  c.duration = 0.15f;
  c.lifespan = 0.8f;
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 1.f);
  EXPECT_EQ(s->particleCount(), 0u);
  s->resetSystem();
  run(*s, 0.2f);
  EXPECT_EQ(s->particleCount(), 60u);
}

TEST(ParticleMotion, GravityEmitterFollowsSpeedAngleAndGravity) {
  ParticleConfig c;
  c.maxParticles = 1;
  c.lifespan = 5.f;
  // Some 16 particles fall due in the first 1/60 s and the pool holds one, so the particle is born
  // in frame one and its age equals the time run.
  c.emissionRate = 1000.f;
  c.angle = 90.f;
  c.speed = 100.f;
  c.gravity = {20.f, -100.f};
  c.startSize = 10.f;
  c.finishSize = 30.f;
  c.startColor = {1.f, 0.f, 0.f, 1.f};
  c.finishColor = {0.f, 0.f, 1.f, 0.f};
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 1.f);  // born in the first frame, which it lives through too
  ASSERT_EQ(s->particleCount(), 1u);
  const Particle& p = s->particles().front();
  // y = v t - g t^2 / 2 and x = a t^2 / 2 after one second, within the frame-step error.
  EXPECT_NEAR(p.pos.y, 100.f - 50.f, 1.f);
  // Stepping by frames strays from the exact curve by about a t dt / 2. That is 20 / 120 = 0.17
  // here and 100 / 120 = 0.83 for y, just inside the two tolerances, so a longer frame would need
  // wider ones.
  EXPECT_NEAR(p.pos.x, 10.f, 0.2f);
  EXPECT_NEAR(p.size, 14.f, 0.01f) << "a fifth of the way from 10 to 30";
  // One second of five is a fifth of the way: red falls from 1 to 0.8, blue rises from 0 to 0.2,
  // and alpha falls like red.
  EXPECT_NEAR(p.color.r, 0.8f, 0.001f);
  EXPECT_NEAR(p.color.b, 0.2f, 0.001f);
  EXPECT_NEAR(p.color.a, 0.8f, 0.001f);
  EXPECT_NEAR(p.timeToLive, 4.f, 0.001f);
}

// In this mode the position is worked out from a radius and an angle around the source position.
// The radius shrinks from maxRadius to minRadius over the lifespan, so half of one second takes it
// from 100 to 50.
TEST(ParticleMotion, RadialEmitterCirclesInwardFromMaxToMinRadius) {
  ParticleConfig c;
  c.maxParticles = 1;
  c.lifespan = 1.f;
  c.emissionRate = 1000.f;
  c.emitterType = 1;
  c.angle = 0.f;
  c.maxRadius = 100.f;
  c.minRadius = 0.f;
  c.rotatePerSecond = 90.f;
  c.sourcePosition = {5.f, 5.f};
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 0.5f);
  ASSERT_EQ(s->particleCount(), 1u);
  const Particle& p = s->particles().front();
  EXPECT_NEAR(p.radius, 50.f, 0.01f);
  // Half a second at 90 degrees per second: 45 degrees around the source position.
  EXPECT_NEAR(p.pos.x - 5.f, 50.f * std::cos(0.785398f), 0.01f);
  EXPECT_NEAR(p.pos.y - 5.f, 50.f * std::sin(0.785398f), 0.01f);
}

// -1 is a marker and not a size to shrink towards. Taken as a number it would bring the size to 12
// - 13 / 10 = 10.7 after one of the ten seconds.
TEST(ParticleMotion, FinishSizeMinusOneKeepsTheStartSize) {
  ParticleConfig c = steadyEmitter();
  c.startSize = 12.f;
  c.finishSize = -1.f;
  auto s = ParticleSystem::createWithConfig(c);
  run(*s, 1.f);
  for (const Particle& p : s->particles()) EXPECT_FLOAT_EQ(p.size, 12.f);
}

TEST(ParticleMotion, SameSeedSameEffect) {
  ParticleConfig c = steadyEmitter();
  c.angleVariance = 180.f;
  c.speed = 50.f;
  c.speedVariance = 40.f;
  c.sourcePositionVariance = {30.f, 30.f};
  c.lifespanVariance = 0.5f;
  auto positions = [&] {
    // The generator is shared by the whole program, so it is seeded again at the start of each
    // run, before the system is created and draws its first number.
    rng().seed(99);
    auto s = ParticleSystem::createWithConfig(c);
    run(*s, 1.f);
    std::vector<float> out;
    for (const Particle& p : s->particles()) {
      out.push_back(p.pos.x);
      out.push_back(p.pos.y);
    }
    return out;
  };
  const auto first = positions();
  EXPECT_EQ(first, positions());
  // Guards against a hollow match: two empty lists would be equal too. About 30 particles give
  // about 60 coordinates.
  EXPECT_GT(first.size(), 20u);
}

using ParticleScene = widget_test::RunningScene;

// Only the scene drives the system here; update() is not called by the test. Frames that pass
// before addChild must not use up the 0.5 s duration, or nothing would be left to emit afterwards.
TEST_F(ParticleScene, RunsOnItsOwnScheduleWhileInTheSceneAndCanRemoveItself) {
  ParticleConfig c = steadyEmitter();
  c.duration = 0.5f;
  c.lifespan = 0.25f;
  auto s = ParticleSystem::createWithConfig(c);
  s->setAutoRemoveOnFinish(true);
  frames(30);
  EXPECT_EQ(s->particleCount(), 0u) << "not in a scene: not updated";
  scene_->addChild(s);
  frames(20);
  EXPECT_GT(s->particleCount(), 0u);
  // At 60 frames a second this passes both the end of emission at 0.5 s and the last death near
  // 0.75 s; removal has to wait for the second.
  frames(60);
  EXPECT_EQ(s->particleCount(), 0u);
  // The test still holds `s`, so the system can be asked for its parent after the scene has let go
  // of it.
  EXPECT_EQ(s->getParent(), nullptr) << "finished and removed itself";
}

TEST_F(ParticleScene, FreeParticlesStayInTheWorldWhenTheEmitterMoves) {
  ParticleConfig c = steadyEmitter();
  c.maxParticles = 1;
  auto s = ParticleSystem::createWithConfig(c);
  s->setPosition(100.f, 100.f);
  scene_->addChild(s);
  // 30 per second is half a particle a frame, so three frames are enough for the first one, and
  // the pool of 1 keeps out a second.
  frames(3);
  ASSERT_EQ(s->particleCount(), 1u);
  s->setPosition(160.f, 100.f);
  // particlePosition answers relative to the emitter. The particle was born with the emitter at x
  // = 100 and stays there, so once the emitter is at 160 it is drawn at 100 - 160 = -60.
  const Vec2 drawn = s->particlePosition(s->particles().front());
  EXPECT_NEAR(drawn.x, -60.f, 0.01f);
  EXPECT_NEAR(drawn.y, 0.f, 0.01f);
}

// Adds a temporary asset folder with an fx subfolder to the running scene. The asset root is
// shared by the whole program, so TearDown clears it before the folder goes away, and then takes
// the scene down last, in the reverse of the SetUp order.
class ParticleFiles : public widget_test::RunningScene {
 protected:
  void SetUp() override {
    RunningScene::SetUp();
    scratch_.emplace("wardrobe-particles");
    dir_ = scratch_->dir();
    std::filesystem::create_directories(dir_ / "fx");
    services().assets().setRoot(dir_.string());
  }
  void TearDown() override {
    services().assets().setRoot({});
    scratch_.reset();
    RunningScene::TearDown();
  }
  void write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and can be read at once. Binary mode keeps line ends as given.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  // Optional so that the folder can be made in SetUp and dropped in TearDown, not with the fixture
  // object.
  std::optional<toolscommon::TempFolder> scratch_;
  std::filesystem::path dir_;
};

TEST_F(ParticleFiles, TextureFileIsFoundNextToThePlist) {
  write("fx/spark.plist",
        particle_test::plist(particle_test::realKey("maxParticles", "10") +
                             particle_test::realKey("particleLifespan", "1") +
                             "<key>textureFileName</key><string>spark.png</string>"));
  // Three letters and no real picture: creating the system has to find the file but does not
  // complain about what is in it.
  write("fx/spark.png", "png");
  auto s = ParticleSystem::create("fx/spark.plist");
  EXPECT_TRUE(s->isLoaded());
  EXPECT_EQ(s->getFileName(), "fx/spark.plist");
  // The plist says spark.png; the config holds the name joined to the plist's own folder, relative
  // to the asset root, while the key is the full normalized path.
  EXPECT_EQ(s->config().textureFileName, "fx/spark.png");
  EXPECT_EQ(s->config().textureKey, (dir_ / "fx" / "spark.png").lexically_normal().string());
  EXPECT_TRUE(debugLogLines().empty());
}

TEST_F(ParticleFiles, MissingOrHostileFileGivesAnEmptyStoppedSystemAndOneLine) {
  write("bad.plist", particle_test::plist(particle_test::realKey("particleLifespan", "-1")));
  for (const char* name : {"absent.plist", "bad.plist"}) {
    SCOPED_TRACE(name);
    clearDebugLog();
    auto s = ParticleSystem::create(name);
    scene_->addChild(s);
    // start() and resetSystem() would set a loaded system going. On one that failed to load they
    // must change nothing and add no second log line.
    s->start();
    s->resetSystem();
    frames(30);
    EXPECT_FALSE(s->isLoaded());
    EXPECT_FALSE(s->isActive());
    EXPECT_EQ(s->particleCount(), 0u);
    const auto lines = takeDebugLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(name), std::string::npos);
  }
}

// A screen's effects are made from their files once: later effects of a file, and those read
// ahead of need in a frame's spare time, are made without it, and say what its reading said
// each time, as a fresh read would.
TEST_F(ParticleFiles, AFileIsReadOnceAheadOrByItsFirstEffectAndSaysItsLineEachTime) {
  const std::string spark = particle_test::plist(particle_test::realKey("maxParticles", "10") +
                                                 particle_test::realKey("particleLifespan", "1"));
  const std::string bad = particle_test::plist(particle_test::realKey("particleLifespan", "-1"));
  write("fx/first.plist", spark);
  write("fx/ahead-1.plist", spark);
  write("fx/ahead-2.plist", spark);
  write("bad.plist", bad);
  clearDebugLog();
  EXPECT_TRUE(ParticleSystem::create("fx/first.plist")->isLoaded());

  // Read ahead a file a call when the frame's time is spent; the catalog's walk names them.
  while (!services().assets().lookUpAhead([] { return true; })) {
  }
  // Starts at 1 because the call that returns true ends the loop without being counted. Three
  // means two calls answer false and the third reads the last file and reports the end.
  int calls = 1;
  while (!ParticleSystem::readAhead([] { return false; })) ++calls;
  EXPECT_EQ(calls, 3) << "ahead-1, ahead-2 and bad: first.plist was read by its effect";
  EXPECT_TRUE(debugLogLines().empty()) << "reading ahead reports nothing";

  for (const char* name : {"fx/first.plist", "fx/ahead-1.plist", "fx/ahead-2.plist", "bad.plist"}) {
    // With the files gone, a system that still loads below can only come from what was kept in
    // memory.
    std::filesystem::remove(dir_ / name);
  }
  // Two rounds, because the kept result of bad.plist has to give its log line again at the second
  // effect and not just at the first.
  for (int effect = 0; effect < 2; ++effect) {
    SCOPED_TRACE(effect);
    for (const char* name : {"fx/first.plist", "fx/ahead-1.plist", "fx/ahead-2.plist"}) {
      auto s = ParticleSystem::create(name);
      EXPECT_TRUE(s->isLoaded()) << name;
      EXPECT_EQ(s->config().maxParticles, 10) << name;
    }
    EXPECT_FALSE(ParticleSystem::create("bad.plist")->isLoaded());
    const auto lines = takeDebugLogLines();
    ASSERT_EQ(lines.size(), 1u) << "the bad file's line, at each effect of it";
    EXPECT_NE(lines[0].find("bad.plist"), std::string::npos) << lines[0];
  }
  // Another folder reads its own files.
  services().assets().setRoot(dir_.string());
  // The root was set to the same folder again, and that alone drops what was kept: the deleted
  // file is now looked for on disk and not found.
  EXPECT_FALSE(ParticleSystem::create("fx/first.plist")->isLoaded());
}

}  // namespace
}  // namespace engine
