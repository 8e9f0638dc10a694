// Images decoded once and kept as textures at the pixel sizes they are drawn at. SDL's software
// renderer is bound by the pixels it blends and scales badly, so every size a sprite is drawn
// at gets its own pre-scaled texture, and a drawn image is a plain 1:1 blit. An accelerated
// renderer (WebGL in the browser, OpenGL in a window) scales and mirrors for free as it draws:
// there an image is only its own texture, whatever sizes it is drawn at, and no copies are made;
// its decoded pixels are freed once they are that texture.
//
// Everything held (decoded pixels, their texture, the pre-scaled copies) counts against one byte
// budget that every cache of the process shares, with the drawing's other large buffers
// (offscreen layers, frame surfaces; see BudgetedBytes): beyond it the least recently drawn goes
// first, whichever cache holds it, never anything the frame being drawn shows. An image drawn
// only smaller than its file keeps just its scaled copies once its decoded pixels are the oldest
// thing held; what was freed is decoded again when a frame wants it, or ahead of need when the
// running screen holds it.
//
// What a frame draws is decoded and scaled before it is drawn, on worker threads (one per core
// the process may use), the largest images first. Images of the running screen that the frame
// does not draw yet (hidden, off screen, shrunk to nothing) are decoded behind it, so they are
// ready when they come on screen.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "render/decode_pool.h"

namespace rendering {

// Memory of the drawing beside the images (an offscreen layer, a frame surface) counted against
// the images' budget while it is held, so the caches make room for it. Move-only.
class BudgetedBytes {
 public:
  BudgetedBytes() = default;
  explicit BudgetedBytes(std::size_t bytes) { set(bytes); }
  ~BudgetedBytes() { set(0); }
  BudgetedBytes(BudgetedBytes&& other) noexcept;
  BudgetedBytes& operator=(BudgetedBytes&& other) noexcept;
  BudgetedBytes(const BudgetedBytes&) = delete;
  BudgetedBytes& operator=(const BudgetedBytes&) = delete;

  // Counts `bytes` instead of what was counted.
  void set(std::size_t bytes);
  void add(std::size_t bytes) { set(bytes_ + bytes); }
  [[nodiscard]] std::size_t bytes() const { return bytes_; }

 private:
  std::size_t bytes_ = 0;
};

class TextureCache {
 public:
  struct Image;

  // The desktop's budget: a phone with 2 GB leaves a game a few hundred MB in all.
  static constexpr std::size_t kDefaultBudget = std::size_t{160} << 20;

  // What the process's caches hold beyond `budgetBytes` is freed, least recently drawn first;
  // images are decoded ahead of need only while the decoded ones hold less than
  // `lookAheadBytes` and the whole stays within the budget.
  explicit TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes = kDefaultBudget,
                        std::size_t lookAheadBytes = std::size_t{96} << 20);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The image by the game's file name, resolved through the asset catalog; null when missing
  // or unreadable (logged once per name).
  [[nodiscard]] Image* byName(const std::string& name);
  // The image of a particle texture: embedded PNG bytes when given, else the file at `path`.
  [[nodiscard]] Image* byKey(const std::string& key, const std::vector<unsigned char>& png,
                             const std::string& path);

  [[nodiscard]] static int width(const Image& img);
  [[nodiscard]] static int height(const Image& img);
  // The image at exactly w x h pixels (the decoded texture itself at its own size), mirrored
  // left-right and/or upside down when asked (the software renderer's flipped copy is slow).
  // Where the GPU scales, the image's own texture, which the caller stretches and mirrors.
  [[nodiscard]] SDL_Texture* at(Image& img, int w, int h, bool flipH = false, bool flipV = false);
  [[nodiscard]] SDL_Texture* original(Image& img);
  // True on an accelerated renderer: images are drawn from their own texture, scaled (linearly)
  // and mirrored by the GPU, and the sizes asked of `at`, `prepare` and `prepareLater` make no
  // copies.
  [[nodiscard]] bool scalesOnGpu() const { return gpuScales_; }
  // True for a texture of this cache whose every pixel has full alpha.
  [[nodiscard]] bool isSolid(const SDL_Texture* t) const { return solid_.contains(t); }

  // A texture a frame is about to draw: the image by name at a pixel size.
  struct Want {
    std::string name;
    int w = 0, h = 0;
    bool flipH = false, flipV = false;
  };
  // Decodes and pre-scales whatever of `wants` is not cached yet, side by side, and returns
  // when all of it is ready, so a screen shown for the first time does not decode its images
  // one after the other. Answers how many images it waited for.
  int prepare(const std::vector<Want>& wants);
  // prepare() within the frame's time: decodes and scales what it can of `wants` while
  // `timeLeft` answers true (a slice at least), the rest in later calls; true when every
  // picture of `wants` is ready. With worker threads, prepare() itself: true.
  bool prepareWithin(const std::vector<Want>& wants, const TimeLeft& timeLeft);
  // Decoding on the renderer's thread: the textures under way, then the images wanted ahead,
  // while `timeLeft` answers true.
  // Nothing with worker threads, which do that on their own.
  void workAhead(const TimeLeft& timeLeft);
  // From now on the decoding is done on this thread, in slices (as where there are no
  // threads); what the workers were doing is finished first.
  void decodeOnThisThread();
  [[nodiscard]] bool decodesOnThisThread() const { return pool_->onCallersThread(); }
  // Starts decoding (and, for a want with a size, scaling) what of `wants` is not cached yet,
  // for frames to come, and returns at once. A missing or unreadable image is left for the
  // frame that draws it to report. With `timeLeft`, an image not looked up yet (its file's
  // size) is looked up only while it answers true (one at least): false when some of `wants`
  // were left for a later call. Images are read only while everything held stays within
  // `share` of the budget (nine tenths, so what is read is not freed at once).
  bool prepareLater(const std::vector<Want>& wants, const TimeLeft& timeLeft = {},
                    double share = 0.9);
  // Waits until nothing is being decoded ahead and takes in what was.
  void finishBackgroundWork();

  // Marks the start of a frame: textures drawn in it are the most recently used. A release of
  // cached images asked of the asset catalog since the last frame empties the cache first and
  // drops what was being decoded ahead; otherwise what the workers finished is taken in.
  void beginFrame();
  [[nodiscard]] std::size_t scaledBytes() const { return scaledBytes_; }
  // Bytes this cache holds: decoded pixels, their textures and the pre-scaled copies.
  [[nodiscard]] std::size_t heldBytes() const { return heldBytes_; }
  // Bytes every cache of the process holds together with the buffers beside them, what the
  // budget binds.
  [[nodiscard]] static std::size_t processBytes();
  [[nodiscard]] std::size_t budget() const { return budget_; }

  void setBudget(std::size_t bytes);
  [[nodiscard]] std::size_t scaledCount() const;
  // Decoded images held (by name and by particle key), their pixels not freed.
  [[nodiscard]] std::size_t imageCount() const;
  void clear();

 private:
  using Scale = DecodePool::Scale;
  // A decode on the workers, by image name.
  struct Pending {
    bool wanted = false;  // a frame waits for it: a failure is reported
    std::size_t bytes = 0;
  };
  // Work a frame asks of the pool for what it draws.
  struct Ask {
    DecodePool::Job job;
    std::size_t cost = 0;       // in pixels scaled; a pixel read costs about four
    std::size_t readBytes = 0;  // the pixels a read from the file decodes
  };
  // What of `wants` is not ready and not under way; `waiting` set when some is under way.
  std::vector<Ask> askFor(const std::vector<Want>& wants, bool& waiting);
  [[nodiscard]] static std::size_t comingBytes(const std::vector<Ask>& asks);
  void submitNow(std::vector<Ask>& asks);
  // Decoding in slices: `more` bytes asked for now join those still coming, which count
  // against the budget until they arrive.
  void countComing(std::size_t more);
  Image* store(std::unordered_map<std::string, std::unique_ptr<Image>>& map,
               const std::string& key, std::shared_ptr<const PixelImage> pixels);
  SDL_Texture* addScaled(Image& img, const Scale& s, const std::vector<std::uint32_t>& pixels);
  // Gives an image its decoded pixels again after they were freed; false when the file no
  // longer reads (logged).
  bool attachPixels(Image& img, std::shared_ptr<const PixelImage> pixels);
  bool reload(Image& img);
  // Where the GPU scales, an image's texture is all its drawing needs: its pixels are uploaded
  // as soon as they are read and freed, so what a screen shows is held once, on the GPU, and
  // the process holds only the picture being read. Read again if the texture is freed.
  void keepOnlyTexture(Image& img);
  // Decoding on the drawing thread: the image's own texture made while `timeLeft` answers
  // true (a band at least), its pixels then kept only where they are drawn from; true once
  // done. uploadWhile() does that for every image whose texture is under way.
  bool finishUpload(Image& img, const TimeLeft& timeLeft);
  bool uploadWhile(const TimeLeft& timeLeft);
  void dropPixels(Image& img);
  void hold(std::size_t bytes);
  void release(std::size_t bytes);
  // The image by name when it is known, whether or not its pixels are held now.
  [[nodiscard]] Image* known(const std::string& name);
  // The image's own texture serves `s`: its own size unmirrored, or any where the GPU scales.
  [[nodiscard]] bool isOwn(const Image& img, const Scale& s) const;
  [[nodiscard]] static bool hasScale(const Image& img, const Scale& s);
  // hasScale, and the copy counts as drawn in this frame: nothing this frame wants is freed
  // while the rest of it is prepared.
  bool touchScale(Image& img, const Scale& s);
  // Turns what the workers finished into images and textures.
  void takeIn();
  void evictIfNeeded();
  // Something held, as a candidate to free: a pre-scaled copy, an image's own-size texture or
  // its decoded pixels, and the frame that last used it.
  enum class Held { Scaled, Texture, Pixels };
  struct Oldest {
    TextureCache* owner = nullptr;
    Image* image = nullptr;
    Held what = Held::Scaled;
    std::size_t index = 0;
    std::uint64_t use = 0;  // only what was used before this is a candidate
  };
  // Makes `best` this cache's oldest candidate when it is older than `best`.
  void findOldest(Oldest& best);
  void freeHeld(const Oldest& o);

  SDL_Renderer* renderer_;
  bool gpuScales_;
  std::size_t budget_;
  std::size_t lookAhead_;
  std::size_t scaledBytes_ = 0;
  std::size_t heldBytes_ = 0;
  std::size_t heldTotal_ = 0;  // every byte ever held, to tell what arrived since a moment
  std::size_t decodedBytes_ = 0;  // decoded images plus those being decoded ahead
  // The frame this cache draws, on the count every cache of the process shares, so a use in one
  // compares with a use in another.
  std::uint64_t frame_ = 0;
  // The asset catalog's release count this cache has honoured.
  std::uint64_t releasesSeen_ = 0;
  // Null entries remember names that could not be loaded.
  std::unordered_map<std::string, std::unique_ptr<Image>> byName_;
  std::unordered_map<std::string, std::unique_ptr<Image>> byKey_;
  std::unordered_map<std::string, Pending> pending_;
  // Images that cannot be read ahead (no file, no usable header): left to the frame drawing them.
  std::unordered_set<std::string> notAhead_;
  // The bytes an image decodes to, by its file's header, for deciding what to read ahead.
  std::unordered_map<std::string, std::size_t> headerBytes_;
  std::unordered_set<const SDL_Texture*> solid_;
  std::unique_ptr<DecodePool> pool_;
  std::vector<Image*> uploading_;  // textures under way, the first begun first
  // Decoding in slices: what the frames asked for and is still coming, and heldTotal_ when
  // that was last counted.
  BudgetedBytes coming_;
  std::size_t comingHeldAt_ = 0;
};


}  // namespace rendering
