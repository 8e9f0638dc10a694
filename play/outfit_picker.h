// The play screen's outfit picker: the two tabs of category thumbnails on the tab panel, the
// item strips with their locks and prices on the item panel, the camera that closes in on the
// chosen category, and putting an item on the girl (tried on, flown in from the tap, or the
// backdrop wiped in) with its burst. The screen builds the panels' nodes and hands them over;
// what the picker cannot settle itself (an item that wants coins or a video, a payment) it
// tells the screen through its hooks.
#pragma once

#include <array>
#include <functional>

#include "app/node_table.h"
#include "app/scale_factors.h"
#include "app/touch_lock.h"
#include "engine/geometry.h"
#include "play/item_prices.h"
#include "play/item_strips.h"
#include "play/outfit_catalog.h"
#include "play/play_particles.h"
#include "play/tab_thumbnails.h"

struct CharacterLayers;
struct WearResult;

class OutfitPicker {
 public:
  // Out of sight, the tab panel waits this far left of its place and the item panel this far
  // below.
  static constexpr float kTabPanelParked = 1000.f;
  static constexpr float kItemPanelParked = 800.f;
  // The panels slide this long, to the tool sound; the screen's tab switch moves with them.
  static constexpr double kPanelSlide = 0.5;
  static constexpr const char* kToolSound = "Tool Entry & Exit 1.mp3";

  // The screen's pieces the picker works on. `nodes` holds the panels "tabPanel", "tabSwitch",
  // "tabImage1/2", "tabTitle1/2", "itemPanel", "preview", "bg" and "backLayer".
  struct Parts {
    engine::Node* screen = nullptr;
    const NodeSet* nodes = nullptr;
    CharacterLayers* character = nullptr;
    TouchLock touchLock;
    ScaleFactors f;
    float GX = 0.f;
    float GY = 0.f;
  };
  struct Hooks {
    // A locked item wants the more-coins pop-up: in the unlock look (a video) or the coin look.
    std::function<void(bool unlockByVideo)> askForCoins;
    // Coins were paid for an item.
    std::function<void()> paid;
  };

  // Prices, the camera's shots and every category's item count; nothing built yet.
  void setUp(Parts parts, Hooks hooks);
  // The two tab views in the tab scroll frame: the dress-up tab shown.
  void buildTabs(engine::Node& scrollFrame);
  // A strip per category on the item panel: the dress's strip shown, with touch.
  void buildStrips(engine::Node& itemPanel);
  void buildParticles(engine::Node& backLayer);
  void openFirstTab() { currentTab_ = 1; }

  // The tab panel slides out, switches to the current tab and slides back.
  void MainPenalMove();
  // The camera to the current category and its item strip up.
  void ThumbEnteryEffect();
  // The tab switch: at the press the item panel drops (leaveTab); after the image's squeeze
  // the other tab comes in (switchTab).
  void leaveTab(int tappedTab);
  void switchTab(int tappedTab);
  // The body to the category's shot (0: the whole figure) in `seconds`.
  void moveCamera(int category, double seconds);
  void setScrollTouch(bool on);

  // The touch where it is now, in the screen's, the body's and the face's coordinates.
  void noteTouch(engine::Vec2 world);
  [[nodiscard]] engine::Vec2 touchPoint() const { return touchPoint_; }
  // A tap on a category thumbnail or an item icon; false when it was not one.
  bool tapThumbnail(engine::Vec2 world);
  bool tapItem(engine::Vec2 world);
  // The item a video was watched for: its lock gone, not worn (the player taps it again).
  void unlockChosenItem();
  // An item the driver put on through the same rules: the layers and the backdrop redrawn.
  void redress(int category, int item, const WearResult& result);

  [[nodiscard]] int currentTab() const { return currentTab_; }
  [[nodiscard]] int currentCategory() const { return currentCategory_; }
  [[nodiscard]] int currentItem() const { return currentItem_; }
  [[nodiscard]] bool lookComplete() const { return lookComplete_; }
  [[nodiscard]] float zoom(int category) const { return categoryZoom[static_cast<std::size_t>(category)]; }
  [[nodiscard]] engine::Vec2 focus(int category) const { return categoryFocus[static_cast<std::size_t>(category)]; }

 private:
  [[nodiscard]] ItemStrip& strip(int category);
  [[nodiscard]] TabThumbnails& tabOf(int tab);
  [[nodiscard]] engine::Node* node(const char* name) const { return (*parts_.nodes)[name]; }
  void chooseItem(int category, int item, bool pay);
  void putStartingItemOn(int category);
  void wearWithRules(int category, int item);
  void tryOn(int category, int item);
  void flyIn(int category, int item);
  void wipeIn(int item);

  Parts parts_;
  Hooks hooks_;
  // The names the game gives them.
  int currentTab_ = 0;
  int currentCategory_ = 0;
  int currentItem_ = 0;
  bool lookComplete_ = false;
  std::array<int, kCategoryCount> CategoryItemCount{};
  ItemPriceTable itemPrice{};
  std::array<float, kCategoryCount + 1> categoryZoom{};
  std::array<engine::Vec2, kCategoryCount + 1> categoryFocus{};
  std::array<engine::Vec2, kCategoryCount + 1> layerPosition{};
  // The last touch in the screen's, the body's and the face's coordinates.
  engine::Vec2 touchPoint_;
  engine::Vec2 bodyTouch_;
  engine::Vec2 faceTouch_;
  std::array<TabThumbnails, 2> tabs_;
  // Index = category; entry 0 stays empty.
  std::array<ItemStrip, kCategoryCount + 1> strips_;
  PlayParticles particles_;
};
