// The renderer's speed on a scene shaped like the play screen, in SDL's software renderer at
// 640 x 1386 (a 1080 x 2340 phone's visible area at one pixel per design unit):
//   BM_RenderPlayScreen   our renderer, one frame                 (budget: median under 8 ms)
//   BM_PlainSdlReplay     the same SDL calls issued from a list   (the floor we are held to)
//   BM_RendererOverPlain  both alternated in one loop; counter "ratio" (budget: at most 1.10)
//   BM_ScreenshotPng      a headless PNG of the scene, warm and cold (budget: under 200 ms)
// Run in Release with --benchmark_repetitions=N to get medians.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "desktop/scene_renderer.h"
#include "desktop/screenshot.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/layer.h"
#include "engine/particle_system.h"
#include "engine/process_state.h"
#include "engine/scroll_view.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/text_metrics.h"

namespace {

// The frame is 1080 wide for 640 design units, a factor of 1.6875, so its 2340 rows come to
// 1386.67 units, cut to 1386 whole pixels.
constexpr int kOutW = 640;
constexpr int kOutH = 1386;

// A mostly transparent image with an opaque, soft-edged ellipse, like a garment cut-out.
void writeCutout(const std::filesystem::path& file, int w, int h, std::uint32_t rgb, float fill) {
  // Alpha depends on d, the distance from the centre measured in ellipse radii: full up to d =
  // 0.875, then falling evenly to 0 at d = 1. With fill 4 even a corner has d of about 0.35, so
  // the whole image is opaque.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  const float rx = w * 0.5f * fill;
  const float ry = h * 0.5f * fill;
  for (int y = 0; y < h; ++y) {
    // The pitch counts bytes and may exceed w * 4, so the row is found on a byte pointer before
    // the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < w; ++x) {
      const float dx = (static_cast<float>(x) - w * 0.5f) / rx;
      const float dy = (static_cast<float>(y) - h * 0.5f) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = std::clamp((1.f - d) * 8.f, 0.f, 1.f);
      // Alpha takes the top byte and is ORed in, so rgb must leave that byte zero. The colour is
      // not multiplied by alpha; clear pixels keep it too.
      row[x] = (static_cast<std::uint32_t>(a * 255.f) << 24) | rgb;
    }
  }
  IMG_SavePNG(s, file.c_str());
  SDL_FreeSurface(s);
}

// Owns a temporary folder of generated images and the scene built from them. The constructor sets
// the asset root, text metrics and screen sizes before build(), which creates sprites and labels
// by bare file name and places them by the visible size.
struct PlayScene {
  std::filesystem::path dir;
  std::shared_ptr<engine::Scene> scene;

  PlayScene() {
    std::random_device rd;
    // The random number keeps runs going on at the same time out of each other's folders.
    dir = std::filesystem::temp_directory_path() / ("wardrobe-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    engine::resetProcessState();
    auto& s = engine::services();
    s.assets().setRoot(dir.string());
    s.setText(engine::makeFreeTypeMetrics());
    // The font is stored under the name the labels ask for. It must be installed at this path:
    // without an error_code argument, copy_file throws when the source is missing.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                               dir / "FRAHV.TTF");
    auto& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size(1080, 2340));
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedWidth);
    build();
  }
  ~PlayScene() {
    // The scene lets go of its nodes before the process-wide state they were built on is reset.
    scene.reset();
    engine::resetProcessState();
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void build() {
    const engine::Size vis = engine::Director::getInstance().getVisibleSize();
    scene = engine::Scene::create();
    writeCutout(dir / "bg.png", 1080, 2340, 0xD0A0E0u, 4.f);  // fully opaque backdrop
    auto bg = engine::Sprite::create("bg.png");
    bg->setPosition(vis.width / 2, vis.height / 2);
    // Scaled by about 0.593, the 1080 x 2340 image becomes 640 x 1386.67 units and covers the
    // whole output.
    bg->setScale(640.f / 1080.f);
    scene->addChild(bg, -1);

    // The character: the body and 29 layers at their image sizes, drawn at scale 0.3433.
    const int sizes[][2] = {{1240, 2900}, {520, 640}, {300, 260}, {640, 900}, {380, 420},
                            {900, 1500}, {1000, 1700}, {700, 900}, {760, 1100}, {600, 500},
                            {420, 300}, {1100, 1300}, {500, 420}, {300, 300}, {260, 260},
                            {200, 160}, {240, 120}, {180, 180}, {220, 200}, {160, 140},
                            {880, 1200}, {640, 1000}, {420, 700}, {500, 360}, {300, 500},
                            {700, 400}, {360, 360}, {280, 420}, {640, 640}, {200, 300}};
    std::shared_ptr<engine::Sprite> body;
    for (int i = 0; i < 30; ++i) {
      const std::string name = "layer_" + std::to_string(i) + ".png";
      // The largest step, i = 29, adds 145 to red, 203 to green and 261 to blue. Blue carries one
      // into green, but red ends at 193, so nothing reaches the alpha byte.
      writeCutout(dir / name, sizes[i][0], sizes[i][1], 0x303030u + static_cast<std::uint32_t>(i) * 0x050709u,
                  i == 0 ? 0.9f : 0.8f);
      auto sp = engine::Sprite::create(name);
      if (i == 0) {
        // The body has to be entry 0, because each later layer is added as its child and so takes
        // on its position and its 0.3433 scale.
        body = sp;
        body->setPosition(392, 528 + 125);
        body->setScale(0.3433f);
        scene->addChild(body, 1);
      } else {
        // Positions are in the body's own image pixels: 620 is half its 1240 width, and the
        // remainder spreads the layers between 600 and 2399 of its 2900 height.
        sp->setPosition(620.f, 600.f + static_cast<float>((i * 97) % 1800));
        body->addChild(sp);
      }
    }

    // Panels.
    writeCutout(dir / "top_panel.png", 640, 170, 0xF06090u, 4.f);
    writeCutout(dir / "item_panel.png", 640, 300, 0xFFFFFFu, 4.f);
    writeCutout(dir / "tab_panel.png", 130, 760, 0xF0C0D0u, 4.f);
    // At fill 1.2 the middle of each side has d of about 0.83 and stays opaque, while the corners,
    // at about 1.18, are clear.
    writeCutout(dir / "frame.png", 150, 150, 0xFFE0F0u, 1.2f);
    writeCutout(dir / "icon.png", 120, 120, 0x8040A0u, 0.9f);
    writeCutout(dir / "lock.png", 40, 40, 0x202020u, 1.f);
    writeCutout(dir / "thumb.png", 100, 100, 0xA0A0FFu, 0.9f);
    auto top = engine::Sprite::create("top_panel.png");
    top->setPosition(320, vis.height - 85);
    scene->addChild(top, 5);
    auto items = engine::Sprite::create("item_panel.png");
    items->setPosition(320, 150);
    scene->addChild(items, 5);
    auto tabs = engine::Sprite::create("tab_panel.png");
    tabs->setPosition(65, 760);
    scene->addChild(tabs, 5);
    auto tabView = engine::ScrollView::create(engine::Size(120, 700));
    tabView->setPosition(5, 410);
    // The last thumb is centred at 60 + 11 * 105 = 1215 and ends at 1265, inside the 1300 content
    // but well past the 700 window.
    tabView->setContainerSize(engine::Size(120, 1300));
    for (int t = 0; t < 12; ++t) {
      auto th = engine::Sprite::create("thumb.png");
      th->setPosition(60, 60 + t * 105);
      tabView->getContainer()->addChild(th);
    }
    scene->addChild(tabView, 6);

    // 24 item strips of 18 icons; one shown, the rest at scale 0.
    for (int c = 0; c < 24; ++c) {
      auto view = engine::ScrollView::create(engine::Size(620, 200));
      view->setDirection(engine::ScrollDirection::Horizontal);
      view->setPosition(10, 50);
      view->setContainerSize(engine::Size(18 * 160, 200));
      // The 23 strips at scale 0 stay in the scene with 49 sprites each (18 frames, 18 icons, 13
      // locks), so 1127 sprites add to the tree without showing.
      view->setScale(c == 3 ? 1.f : 0.f);
      for (int k = 0; k < 18; ++k) {
        auto frame = engine::Sprite::create("frame.png");
        frame->setPosition(80 + k * 160, 100);
        auto icon = engine::Sprite::create("icon.png");
        icon->setPosition(75, 75);
        frame->addChild(icon);
        if (k >= 5) {
          auto lock = engine::Sprite::create("lock.png");
          lock->setPosition(125, 125);
          frame->addChild(lock);
        }
        view->getContainer()->addChild(frame);
      }
      scene->addChild(view, 7);
    }

    // 27 particle systems around the character and panels, half of them additive.
    writeCutout(dir / "spark.png", 32, 32, 0xFFFFFFu, 1.f);
    for (int i = 0; i < 27; ++i) {
      engine::ParticleConfig c;
      // The cap matches the steady state: 20 particles a second living 2 seconds on average is 40.
      c.maxParticles = 40;
      c.emissionRate = 20.f;
      c.lifespan = 2.f;
      c.lifespanVariance = 0.5f;
      c.angle = 90.f;
      c.angleVariance = 180.f;
      c.speed = 40.f;
      c.speedVariance = 20.f;
      c.startSize = 18.f;
      c.startSizeVariance = 8.f;
      c.finishSize = 4.f;
      c.startColor = {1.f, 0.8f, 0.9f, 1.f};
      c.finishColor = {1.f, 1.f, 1.f, 0.f};
      c.rotationEnd = i % 3 == 0 ? 180.f : 0.f;
      // Even indices take the additive blend, which makes 14 of the 27 systems.
      c.blendDestination = i % 2 == 0 ? 1 : 771;
      c.textureFileName = "spark.png";
      c.textureKey = (dir / "spark.png").string();
      auto fx = engine::ParticleSystem::createWithConfig(c);
      fx->setPosition(40.f + static_cast<float>((i * 83) % 560), 300.f + static_cast<float>((i * 151) % 900));
      // Runs 1.5 seconds ahead, for about 30 particles a system at 20 a second. The benchmarks
      // below only draw the scene and never step it, so a recorded frame stays comparable with
      // later ones.
      for (int f = 0; f < 90; ++f) fx->update(1.f / 60.f);
      scene->addChild(fx, 8);
    }

    // Labels: coins, the countdown, names and captions.
    const char* texts[] = {"1000", "01:45", "Dress Up", "Make Up", "You", "Rival_42", "Preview", "Done"};
    for (int i = 0; i < 8; ++i) {
      auto l = engine::Label::createWithTTF(texts[i], "FRAHV.TTF", 28.f + static_cast<float>(i % 3) * 6.f);
      // The remainder picks one of four columns, x = 100 to 520, and the whole-number division
      // picks the row, so labels 4 to 7 sit 50 units lower.
      l->setPosition(100.f + static_cast<float>((i % 4) * 140), vis.height - 60.f - static_cast<float>(i / 4) * 50.f);
      if (i % 2 == 0) l->enableOutline({80, 20, 60, 255}, 2);
      scene->addChild(l, 9);
    }
  }
};

struct Canvas {
  // The surface must be declared before the renderer, whose initializer draws on it; the
  // destructor releases them in the opposite order.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kOutW, kOutH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Canvas() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void clear() const {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }
};

PlayScene& playScene() {
  // Built on the first call, which each benchmark makes before its timed loop, then shared by them
  // all until the process exits and the folder is removed.
  static PlayScene s;
  return s;
}

void BM_RenderPlayScreen(benchmark::State& state) {
  PlayScene& ps = playScene();
  Canvas canvas;
  desktop::SceneRenderer r(canvas.renderer);
  canvas.clear();
  r.render(*ps.scene);  // warms the decoded and pre-scaled textures
  SDL_RenderFlush(canvas.renderer);
  for (auto _ : state) {
    canvas.clear();
    r.render(*ps.scene);
    // SDL may queue draw calls, so the flush puts the actual drawing inside the timed iteration.
    SDL_RenderFlush(canvas.renderer);
  }
  state.counters["draws"] = r.stats().draws;
}
BENCHMARK(BM_RenderPlayScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The SDL calls one frame of the scene issues, once its images are loaded and scaled.
std::vector<desktop::RecordedCall> recordFrame(desktop::SceneRenderer& r, Canvas& canvas,
                                               engine::Node& scene) {
  std::vector<desktop::RecordedCall> calls;
  // This first pass loads and scales the images, so the recorded second pass holds only the calls
  // of a settled frame.
  r.render(scene);
  r.setRecorder(&calls);
  // The clear goes straight to SDL, not through the recorder, which is why the replay loops clear
  // for themselves.
  canvas.clear();
  r.render(scene);
  // The recorder points at a local list, so it must be detached before the function returns.
  r.setRecorder(nullptr);
  SDL_RenderFlush(canvas.renderer);
  return calls;
}

void BM_PlainSdlReplay(benchmark::State& state) {
  PlayScene& ps = playScene();
  Canvas canvas;
  desktop::SceneRenderer r(canvas.renderer);
  const std::vector<desktop::RecordedCall> calls = recordFrame(r, canvas, *ps.scene);
  for (auto _ : state) {
    // Replay uses the renderer the calls were recorded on, because SDL textures belong to the
    // renderer that created them.
    canvas.clear();
    desktop::replayCalls(canvas.renderer, calls);
    SDL_RenderFlush(canvas.renderer);
  }
  state.counters["draws"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_PlainSdlReplay)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Alternates the two in one loop so both see the same machine state; reports their medians.
void BM_RendererOverPlain(benchmark::State& state) {
  PlayScene& ps = playScene();
  Canvas canvas;
  desktop::SceneRenderer r(canvas.renderer);
  const std::vector<desktop::RecordedCall> calls = recordFrame(r, canvas, *ps.scene);
  std::vector<double> ours, plain;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    auto t0 = Clock::now();
    canvas.clear();
    r.render(*ps.scene);
    SDL_RenderFlush(canvas.renderer);
    // One reading ends our frame and starts the plain one, so each includes its own clear and
    // flush.
    auto t1 = Clock::now();
    canvas.clear();
    desktop::replayCalls(canvas.renderer, calls);
    SDL_RenderFlush(canvas.renderer);
    auto t2 = Clock::now();
    ours.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    plain.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
  }
  // Takes a copy, so sorting leaves the samples in order. An even count gives the upper middle
  // value: 1, 2, 3, 4 gives 3; no samples give 0.
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
  };
  const double a = median(ours);
  const double b = median(plain);
  state.counters["ours_ms"] = a;
  state.counters["plain_ms"] = b;
  // For example, 6.6 ms against 6.0 ms gives 1.1. A zero plain median reports 0 instead of
  // dividing by it.
  state.counters["ratio"] = b > 0 ? a / b : 0.0;
}
BENCHMARK(BM_RendererOverPlain)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_ScreenshotPng(benchmark::State& state) {
  PlayScene& ps = playScene();
  const std::string file = (ps.dir / "shot.png").string();
  writeScreenshot(*ps.scene, kOutW, kOutH, file);  // warm
  for (auto _ : state) {
    if (!writeScreenshot(*ps.scene, kOutW, kOutH, file)) state.SkipWithError("not written");
  }
  // WARDROBE_BENCH_SHOT=path keeps a copy of the picture, to look at the scene measured.
  if (const char* keep = std::getenv("WARDROBE_BENCH_SHOT")) {
    // The picture's own folder goes away with the scene, hence the copy; a failed copy is ignored
    // and leaves the measurement standing.
    std::error_code ec;
    std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing, ec);
  }
}
BENCHMARK(BM_ScreenshotPng)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The first screenshot of a run: every image decoded and scaled (a new size each time forces
// a fresh renderer and caches).
void BM_ScreenshotPngCold(benchmark::State& state) {
  PlayScene& ps = playScene();
  const std::string file = (ps.dir / "shot-cold.png").string();
  int w = kOutW;
  for (auto _ : state) {
    // The width goes 639, 640, 639, 640, 639 over the five iterations, so it differs from the
    // previous call's each time, including a warm run at 640 just before.
    w = w == kOutW ? kOutW - 1 : kOutW;
    if (!writeScreenshot(*ps.scene, w, kOutH, file)) state.SkipWithError("not written");
  }
}
BENCHMARK(BM_ScreenshotPngCold)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
