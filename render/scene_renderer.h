// Draws the engine's scene graph with an SDL renderer. It only reads the tree, in the order
// engine::collectDrawList gives: sprites, labels, colour layers, progress bars, particle
// systems, clipping nodes and scroll views. The world's visible area fills the renderer's
// viewport (the whole output unless one is set).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "render/text_cache.h"
#include "render/texture_cache.h"
#include "engine/draw_list.h"
#include "engine/geometry.h"

namespace engine {
class Node;
class Sprite;
class Label;
class ProgressBar;
class ParticleSystem;
}  // namespace engine

namespace rendering {

// The SDL calls of one frame, for replaying them without the renderer (the speed benchmark
// compares both).
struct RecordedCall {
  enum class Kind { Copy, CopyTurned, Fill, Geometry, SetClip, ClearClip };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  SDL_Rect src{};
  SDL_Rect dst{};
  SDL_FRect dstF{};      // CopyTurned: the unturned destination, turned about its centre
  double degrees = 0.0;  // CopyTurned: clockwise on screen
  SDL_Color mod{255, 255, 255, 255};
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  // Copy, CopyTurned: mirrored as it is drawn (an accelerated renderer's own mirroring; the
  // software renderer draws copies mirrored in advance).
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  std::vector<SDL_Vertex> vertices;
};

// Replays calls exactly as the renderer issued them.
void replayCalls(SDL_Renderer* renderer, const std::vector<RecordedCall>& calls);
void replayCall(SDL_Renderer* renderer, const RecordedCall& call);

class FrameBands;

class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws over what is there (no clear, no present). `world` is the visible area in design
  // units; without it the director's visible size is used. Whatever of the frame's pictures
  // is not decoded yet is decoded first, however long that takes.
  void render(engine::Node& root, std::optional<engine::Size> world = std::nullopt);
  // A frame of a loop that must keep its frames short, where the textures are decoded on this
  // thread: decodes what a render of `root` draws while `timeLeft` answers true (at least a
  // slice), and answers whether all of it is in. Then render() of the same tree, at once,
  // draws it with nothing missing and nothing to decode; after false the caller draws nothing
  // and asks again in its next frame, the tree unchanged (the game's time held). With worker
  // threads everything is decoded here: true.
  bool prepare(engine::Node& root, const TimeLeft& timeLeft,
               std::optional<engine::Size> world = std::nullopt);
  // What is left of the frame's time after drawing, for decoding on this thread the images
  // that the running screen holds but does not draw yet.
  void workAhead(const TimeLeft& timeLeft) { textures_.workAhead(timeLeft); }

  struct Stats {
    int draws = 0;   // SDL draw calls issued
    int layers = 0;  // stencil clips composed through an offscreen layer
    int hidden = 0;  // items not drawn: covered by a solid picture in front
    int kept = 0;    // items shown by copying the kept back of the frame
    bool backDrawn = false;  // the kept back was drawn again this frame
    // Pictures the drawing itself had to decode or scale, the frame waiting for them (none
    // after a prepare that answered true).
    int waitedFor = 0;
  };
  [[nodiscard]] const Stats& stats() const { return stats_; }
  // While set, every SDL call of a render is appended here.
  void setRecorder(std::vector<RecordedCall>* out) { recorder_ = out; }
  // On (the default), the images of the tree that a frame does not draw (hidden, off screen,
  // shrunk to nothing) are decoded behind it for the frames to come; a single picture, such
  // as a screenshot, has no frames to come.
  void setLookAhead(bool on) { lookAhead_ = on; }
  // On (the default on the software renderer), the unchanged back of the frame (the items from
  // its last solid full-screen picture on that are drawn as the last frame drew them) is drawn
  // once into a picture of its own and copied while it stays so; a single picture has nothing
  // to keep it for.
  void setKeepBack(bool on);
  // On (the default), solid pictures (every pixel at full alpha, drawn at full strength) are
  // used as such: what one covers whole is not drawn, and it is copied rather than blended.
  // Off, every item is drawn as it comes, and nothing is kept either (a kept back starts at a
  // solid picture): the picture to compare with.
  void setUseSolid(bool on) { useSolid_ = on; }

  // The surface the software renderer draws into (the window's surface, a screenshot's). With
  // it the frames are drawn in bands on the cores the process may use; without it, or on
  // another renderer, in one piece. Set again whenever the surface may have been replaced.
  void setOutputSurface(SDL_Surface* output) { output_ = output; }
  // How many threads draw a frame's bands; 0 (the default) for as many as the usable cores (on
  // one core the frame is a single band, drawn on the caller's thread), 1 for one piece drawn
  // as SDL draws it.
  void setBandThreads(unsigned threads);

  [[nodiscard]] TextureCache& textures() { return textures_; }
  [[nodiscard]] TextCache& texts() { return texts_; }
  [[nodiscard]] const TextCache& texts() const { return texts_; }
  [[nodiscard]] SDL_Renderer* sdl() const { return sdl_; }

  // Node space to output pixels (y down) for a node whose world transform is `world`.
  [[nodiscard]] engine::AffineTransform toPixels(const engine::AffineTransform& world) const;

  // Building blocks, also used for the desktop's own overlays. Colours carry alpha.
  void fillRect(const SDL_Rect& r, SDL_Color c);
  void drawText(const TextKey& key, int x, int y, SDL_Color tint);

 private:
  struct Mods {
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  };
  // One open clip: a clip rectangle, or an offscreen layer that the stencil masks at its end.
  struct ClipState {
    bool layer = false;
    bool suppress = false;  // nothing of it can show: its drawing is skipped
    std::optional<SDL_Rect> savedClip;
    engine::Node* node = nullptr;
    engine::AffineTransform world;
    SDL_Rect region{};
    SDL_Texture* previousTarget = nullptr;
  };

  // What the frame knows of each item before drawing it (render/kept_back.cpp).
  struct ItemInfo {
    std::size_t sigAt = 0;      // its bytes in sig_ (render/draw_signature.h)
    std::size_t sigLength = 0;
    bool live = false;          // an action moves it, or it is particles: it changes each frame
    bool same = false;          // the same bytes as the item at its place in the last frame
    bool hidden = false;        // a solid picture in front covers it: not drawn
    std::size_t hiddenBy = SIZE_MAX;  // the first item in front that covers it
    int clipDepth = 0;          // clips open around it
    std::optional<SDL_Rect> covers;  // the pixels it paints solid (outside clips only)
  };
  // The items from the last solid full-screen one, as a picture of their own.
  struct KeptBack {
    SDL_Texture* texture = nullptr;
    BudgetedBytes bytes;  // its pixels, counted against the images' budget
    int w = 0, h = 0;
    float kx = 0.f, ky = 0.f;
    std::uint64_t releases = 0;  // the asset catalog's image releases it was drawn under
    std::string signature;       // the items it holds, their bytes in order
    std::size_t count = 0;
    bool valid = false;
  };
  void surveyItems();
  // Keeps this frame's item bytes for the next frame to compare with.
  void rememberItems();
  [[nodiscard]] std::optional<SDL_Rect> touchedBy(const engine::DrawItem& item,
                                                 std::optional<SDL_Rect>* covers);
  // Draws what the kept back holds from `start`, drawing it again first when it has to; answers
  // the first item still to draw.
  std::size_t drawKeptBack(std::size_t start);
  [[nodiscard]] bool backHolds(std::size_t start) const;
  void dropKeptBack();
  void drawRange(std::size_t begin, std::size_t end);
  void drawItem(const engine::DrawItem& item);
  void drawSprite(const engine::Sprite& s, const engine::DrawItem& item);
  void drawImagePart(const std::string& name, engine::Size box, engine::Rect unit,
                     const engine::AffineTransform& m, const Mods& mods);
  void drawLabel(const engine::Label& l, const engine::DrawItem& item);
  void drawColorBox(engine::Size box, const engine::AffineTransform& m, const Mods& mods);
  void drawProgressBar(const engine::ProgressBar& p, const engine::DrawItem& item);
  void drawParticles(const engine::ParticleSystem& p, const engine::DrawItem& item);
  // Appends a particle's two triangles: a `sizePx` square centred on `c`, turned by `degrees`.
  static void addParticleQuad(std::vector<SDL_Vertex>& quads, engine::Vec2 c, int sizePx,
                              float degrees, SDL_Color tint);
  // Copies `src` of `t` onto the node-space rectangle `box`: a blit when the transform keeps
  // axes, a turned blit when it only turns it, textured triangles otherwise (a grid of them for
  // a large image).
  void drawTexture(SDL_Texture* t, int texW, int texH, const SDL_Rect& src, const engine::Rect& box,
                   const engine::AffineTransform& m, const Mods& mods);
  void copy(SDL_Texture* t, const SDL_Rect& src, const SDL_Rect& dst, const Mods& mods,
            SDL_RendererFlip flip = SDL_FLIP_NONE);
  // `dst` turned by `degrees` clockwise about its centre.
  void copyTurned(SDL_Texture* t, const SDL_Rect& src, const SDL_FRect& dst, double degrees,
                  const Mods& mods);
  // Runs a call (or keeps it for the frame's bands), counts it and records it.
  void issue(RecordedCall c);
  // Draws what the bands were given so far; the calls after it start from the current clip.
  void drawKeptCalls();
  // A turned copy drawn straight into the output's pixels; false where it cannot be.
  bool drawTurnedIntoOutput(const RecordedCall& c);
  // Calls are kept for the bands while a banded frame draws onto the output.
  [[nodiscard]] bool keepingCalls() const { return banded_ && offscreen_ == 0; }
  // `count` vertices, three a triangle.
  void geometry(SDL_Texture* t, const SDL_Vertex* v, int count, const Mods& mods);

  void beginClip(const engine::DrawItem& item);
  void endClip();
  // Clears the clip's region of the current target and draws the stencil's shape into it.
  void drawStencil(const ClipState& st, engine::Node& stencil, bool boxStencil);
  // Masks the clip's layer by its stencil and composes it onto what is under it, on the GPU.
  void composeOnGpu(const ClipState& st);
  void fillBoxForMask(engine::Size box, const engine::AffineTransform& m);
  void applyClip();
  void setClip(std::optional<SDL_Rect> clip);
  [[nodiscard]] bool suppressed() const;
  SDL_Texture* poolTexture(std::vector<SDL_Texture*>& pool, std::size_t index, int access);

  SDL_Renderer* sdl_;
  TextureCache textures_;
  TextCache texts_;
  Stats stats_;
  std::vector<RecordedCall>* recorder_ = nullptr;
  std::vector<engine::DrawItem> items_;
  std::vector<ItemInfo> info_;
  std::string sig_;
  // Last frame's item bytes, where each item's start.
  std::string lastSig_;
  std::vector<std::pair<std::size_t, std::size_t>> lastRanges_;
  std::vector<const engine::Node*> moving_;
  // What last frame's items touched and covered, and the output it was worked out for.
  struct OutputShape {
    int w = 0, h = 0;
    float kx = 0.f, ky = 0.f;
    std::uint64_t releases = 0;
    bool operator==(const OutputShape&) const = default;
  };
  std::vector<std::pair<std::optional<SDL_Rect>, std::optional<SDL_Rect>>> lastTouched_;
  OutputShape lastOutput_;
  std::vector<RecordedCall> probed_;
  // While set, draws are noted here instead of issued (what an item would paint).
  std::vector<RecordedCall>* probe_ = nullptr;
  KeptBack back_;
  bool keepBack_ = true;
  bool useSolid_ = true;
  std::size_t lastRun_ = 0;
  std::size_t firstShown_ = 0;  // the last solid full-screen item: nothing before it shows
  bool backCover_ = false;      // there is one
  // While the kept back is drawn, the item after its run: only covers inside the run hide.
  std::size_t backEnd_ = 0;
  // Notes the images of the tree under `root` that the frame may not draw, for decoding ahead.
  void planLookAhead(engine::Node& root);
  // The output's size and scale for this frame, a frame of the textures' count when `newFrame`;
  // false when there is nothing to draw on.
  bool startFrame(std::optional<engine::Size> world, bool newFrame);
  // The frame's draw list and the images it draws (wants_) or may soon (later_).
  void planFrame(engine::Node& root);
  // The images of the tree not drawn now, asked for ahead of need; with `timeLeft`, those the
  // frame's time leaves room to look up, the rest at the next frame.
  void lookAhead(engine::Node& root, const TimeLeft& timeLeft = {});
  // A screen's first frame ready to draw: what it wanted is its pictures from now on.
  void notePictures(const engine::Node& root);
  // The pictures of the screens the running one opens next (engine::Scene::scenesAhead) that
  // earlier frames showed, asked for ahead of need within `timeLeft`, into the first half of
  // the image budget.
  void lookAheadToNextScreens(const engine::Node& root, const TimeLeft& timeLeft);
  // The tree the last prepare found ready, until the render that draws it.
  const engine::Node* prepared_ = nullptr;

  // While set, image draws only note the sizes they need (the planning pass of a frame), and
  // those that fall outside the output go to `later_`.
  std::vector<TextureCache::Want>* plan_ = nullptr;
  std::vector<TextureCache::Want> wants_;
  std::vector<TextureCache::Want> later_;
  bool lookAhead_ = true;
  // The tree is walked for images drawn later when a new root shows up and twice a second, and
  // at the next frame when the last walk's images were not all looked at.
  const engine::Node* lastRoot_ = nullptr;
  int framesSinceWalk_ = 0;
  bool walkAgain_ = false;
  // By a screen's class name, what its first frame drew.
  std::unordered_map<std::string, std::vector<TextureCache::Want>> screenPictures_;
  int outW_ = 0;
  int outH_ = 0;
  float kx_ = 1.f;  // output pixels per design unit
  float ky_ = 1.f;
  std::optional<SDL_Rect> clip_;
  std::vector<ClipState> clips_;
  std::vector<SDL_Texture*> layerPool_;
  std::vector<SDL_Texture*> maskPool_;
  std::vector<SDL_Texture*> uploadPool_;
  BudgetedBytes poolBytes_;  // the pools' textures, counted against the images' budget
  // A stencil layer's pixels and its mask, read back at the clip's end; counted likewise.
  std::vector<std::uint32_t> layerPixels_;
  std::vector<std::uint32_t> maskPixels_;
  BudgetedBytes readBackBytes_;
  int poolW_ = 0;
  int poolH_ = 0;
  // Banded drawing: the output's pixels, the bands, and the frame's calls kept for them.
  SDL_Surface* output_ = nullptr;
  bool software_ = false;
  unsigned bandThreads_ = 0;
  std::unique_ptr<FrameBands> bands_;
  std::vector<RecordedCall> kept_;
  bool banded_ = false;
  // Every switch of the renderer's target away from the output (a clip's layer, its mask)
  // counts here while it lasts: what is drawn there is drawn at once.
  int offscreen_ = 0;
};

}  // namespace rendering
