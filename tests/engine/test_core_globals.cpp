// The registry of named globals the driver lists and sets, and the fresh process state that
// puts everything back.
#include <gtest/gtest.h>

#include <array>
#include <nlohmann/json.hpp>

#include "engine/actions.h"
#include "engine/debug_log.h"
#include "engine/director.h"
#include "engine/globals_registry.h"
#include "engine/host_bridge.h"
#include "engine/layer.h"
#include "engine/process_state.h"
#include "engine/random.h"
#include "tests/common/headless_fixture.h"

namespace {

using namespace engine;

// Exercises a registry that reaches variables by name through their addresses: text goes in, JSON
// comes out, and a reset brings back the values held at registration. This struct supplies one
// variable of each type under test, and a fresh copy per test keeps the cases apart. The last test
// uses the process-wide registry instead, together with the scene, callback, log and random state
// that one reset call must clear.
struct Globals {
  bool flag = true;
  int coins = 100;
  long long stamp = 1700000000000LL;
  float volume = 0.5f;
  std::string name = "Player";
  Size screen{640, 1136};
  std::array<int, 3> outfit{-1, -1, -1};

  // The values present at this call become the ones resetAll restores, so a test changes fields
  // after registering, not before. The registry writes through these pointers, so the struct has
  // to stay in place while it is used.
  void registerIn(GlobalRegistry& r) {
    r.add("flag", &flag);
    r.add("coins", &coins);
    r.add("stamp", &stamp);
    r.add("volume", &volume);
    r.add("name", &name);
    r.add("screen", &screen);
    r.add("outfit", std::span<int>(outfit));
  }
};

TEST(CoreGlobals, SetFromTextParsesEachTypeAndRefusesBadText) {
  GlobalRegistry r;
  Globals g;
  g.registerIn(r);
  struct Case {
    const char* name;
    const char* text;
    bool accepted;
  };
  // Cases run in order on the same variables, so the last accepted text decides the final value:
  // coins goes to 250, then -5, and the three refusals after it leave -5. 99999999999 is refused
  // because it does not fit an int.
  const Case cases[] = {
      {"flag", "false", true},  {"flag", "0", true},      {"flag", "yes", false},
      {"coins", "250", true},   {"coins", "-5", true},    {"coins", "12x", false},
      {"coins", "", false},     {"coins", "99999999999", false},
      {"stamp", "1800000000123", true},
      {"volume", "0.25", true}, {"volume", "nan", false}, {"volume", "loud", false},
      {"name", "Ana", true},    {"screen", "768x1024", true}, {"screen", "768", false},
      {"outfit", "3,4,5", true}, {"outfit", "3,4", false}, {"outfit", "3,x,5", false},
      {"missing", "1", false},
  };
  for (const auto& c : cases) {
    // The whole registry is compared, so a refused text that changed a different global, or added
    // an entry for "missing", would show too.
    const auto before = r.dump();
    EXPECT_EQ(r.setFromString(c.name, c.text), c.accepted) << c.name << " = " << c.text;
    if (!c.accepted) {
      EXPECT_EQ(r.dump(), before) << "refused text changed " << c.name;
    }
  }
  EXPECT_FALSE(g.flag);
  EXPECT_EQ(g.coins, -5);
  EXPECT_EQ(g.stamp, 1800000000123LL);
  EXPECT_FLOAT_EQ(g.volume, 0.25f);
  EXPECT_EQ(g.name, "Ana");
  EXPECT_EQ(g.screen, Size(768, 1024));
  EXPECT_EQ(g.outfit, (std::array<int, 3>{3, 4, 5}));
}

TEST(CoreGlobals, DumpShowsEveryGlobalAndResetRestoresTheRegisteredValues) {
  GlobalRegistry r;
  Globals g;
  g.registerIn(r);
  g.coins = 7;
  g.outfit[1] = 12;
  g.volume = 0.1f;
  const auto dump = r.dump();
  EXPECT_EQ(dump["coins"], 7);
  // Widening 0.1f to double would give about 0.100000001, which is not equal to 0.1.
  EXPECT_EQ(dump["volume"].get<double>(), 0.1) << "a float dumps as its shortest decimal";
  EXPECT_EQ(dump["screen"]["width"], 640.0);
  EXPECT_EQ(dump["outfit"], nlohmann::json::parse("[-1, 12, -1]"));
  EXPECT_EQ(r.names().size(), 7u);
  r.resetAll();
  EXPECT_EQ(g.coins, 100);
  EXPECT_EQ(g.outfit, (std::array<int, 3>{-1, -1, -1}));
  int other = 3;
  r.add("coins", &other);  // the same name again replaces the entry
  EXPECT_EQ(r.names().size(), 7u);
  EXPECT_EQ(r.dump()["coins"], 3);
}

class CoreProcessState : public wardrobe::test::HeadlessFixture {};

TEST_F(CoreProcessState, AFreshStateForgetsScenesCallbacksLogAndRandomDraws) {
  int coins = 100;
  // Registered while it holds 100, so 100 is what the reset must bring back, not the 5 assigned
  // next.
  globals().add("TestCoins", &coins);
  coins = 5;
  auto& scene = runEmptyScene();
  scene.runAction(act::wait(5.0));
  hostCallbacks().on("onAdClosed", [](const std::vector<std::string>&) { return std::string{}; });
  debugLog("something happened");
  rng().seed(42);
  // The draw after this one moves the generator on, so getting this value again proves a rewind.
  const int first = rng().uniform(0, 1000000);
  (void)rng().uniform(0, 1000000);

  resetProcessState();
  EXPECT_EQ(coins, 100);
  EXPECT_EQ(Director::getInstance().getRunningScene(), nullptr);
  EXPECT_EQ(Director::getInstance().getActionManager().total(), 0u);
  EXPECT_FALSE(hostCallbacks().has("onAdClosed"));
  EXPECT_TRUE(debugLogLines().empty());
  EXPECT_EQ(rng().uniform(0, 1000000), first);  // the same seed, from its start
  // The process-wide registry holds the address of a local variable, so the entry must go before
  // the test returns.
  globals().clear();
}

}  // namespace
