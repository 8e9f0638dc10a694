// One engine frame of a busy screen: 1,500 nodes, 500 running actions and 30 schedules, then
// the full draw-order walk with world transforms that the renderer does; counter rss_mb, the
// process's resident memory. Budgets: bench/budgets.tsv (why: bench/README.md).
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/support/process_memory.h"
#include "engine/actions.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/layer.h"
#include "engine/process_state.h"
#include "engine/sprite.h"

namespace {

using namespace engine;

constexpr int kNodes = 1500;
constexpr int kActions = 500;
constexpr int kSchedules = 30;

// 30 panels of 49 items each, under one scene: 1 + 30 + 1,470 nodes minus one = 1,500.
ScenePtr buildBusyScene(long& scheduleCalls) {
  auto scene = Scene::create();
  std::vector<Node*> all;
  // The scene counts as the first node, so the count stands at 1,451 after 29 panels and the last
  // panel stops at 48 items; the list ends with 1,499 nodes, all but the scene.
  int made = 1;
  for (int p = 0; p < 30 && made < kNodes; ++p) {
    auto panel = Layer::create();
    panel->setPosition(static_cast<float>(p % 5) * 120.f, static_cast<float>(p / 5) * 180.f);
    panel->setScale(0.9f);
    scene->addChild(panel, p % 3);
    all.push_back(panel.get());
    ++made;
    for (int i = 0; i < 49 && made < kNodes; ++i, ++made) {
      NodePtr item = (i % 2 == 0) ? NodePtr(Sprite::create()) : Node::create();
      item->setContentSize({40.f, 40.f});
      item->setPosition(static_cast<float>(i % 7) * 15.f, static_cast<float>(i / 7) * 20.f);
      item->setRotation(static_cast<float>(i % 4) * 10.f);
      // Items 0, 11, 22, 33 and 44 of a full panel get a global z, and local z runs from -2 to 2
      // out of insertion order, so the draw-order walk has real ordering to do.
      if (i % 11 == 0) item->setGlobalZOrder(1.f);
      panel->addChild(item, i % 5 - 2);
      all.push_back(item.get());
    }
  }
  for (int a = 0; a < kActions; ++a) {
    // The stride spreads the actions over the tree; the largest index is 499 * 3 = 1,497, below
    // 1,499, so no node gets two.
    Node* n = all[static_cast<std::size_t>(a * 3) % all.size()];
    // Every kind repeats forever, so the load does not shrink however many frames are timed.
    switch (a % 4) {
      case 0:
        n->runAction(act::repeatForever(
            act::sequence({act::moveBy(0.5, {10.f, 0.f}), act::moveBy(0.5, {-10.f, 0.f})})));
        break;
      case 1:
        n->runAction(act::repeatForever(act::rotateBy(1.0, 360.f)));
        break;
      case 2:
        n->runAction(act::repeatForever(act::sequence(
            {act::ease(act::scaleTo(0.3, 1.1f), engine::EaseCurve::BackOut), act::scaleTo(0.3, 1.f), act::wait(0.2)})));
        break;
      default:
        n->runAction(act::repeatForever(
            act::sequence({act::fadeTo(0.4, 80), act::fadeTo(0.4, 255), act::callFunc([] {})})));
        break;
    }
  }
  for (int s = 0; s < kSchedules; ++s) {
    // The largest index is 29 * 37 = 1,073, so the schedules sit on different nodes and can share
    // one key. The callback holds a reference to the caller's counter, which must outlive the
    // schedules.
    all[static_cast<std::size_t>(s * 37) % all.size()]->schedule(
        [&scheduleCalls](float) { ++scheduleCalls; }, "tick", s % 2 == 0 ? 0.f : 0.5f);
  }
  return scene;
}

void BM_EngineFrame(benchmark::State& state) {
  resetProcessState();
  long scheduleCalls = 0;
  auto& director = Director::getInstance();
  director.runWithScene(buildBusyScene(scheduleCalls));
  std::vector<DrawItem> items;
  // One frame runs untimed, which keeps the scene's first-frame work out of the measurement.
  director.stepFrame();
  for (auto _ : state) {
    director.stepFrame();
    collectDrawList(*director.getRunningScene(), items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["draw_items"] = static_cast<double>(items.size());
  // The counters are read while the scene still runs, before the reset below.
  state.counters["actions"] = static_cast<double>(director.getActionManager().total());
  state.counters["rss_mb"] = benchgame::residentMegabytes();
  benchmark::DoNotOptimize(scheduleCalls);
  resetProcessState();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
